// Critical and normal depths of a reach section on the standard step's own geometry
// (ConveyanceAt), to full precision rather than on the windows' 0.001 m grid.
#pragma once

#include "core/profile/conveyance.h"

namespace orvandel::profile {

// Specific energy y + alpha Q^2 / (2 g A^2) at depth y; +infinity where the section has no area.
double SpecificEnergy(const StepSection& section, double y);

struct CriticalDepthResult {
  bool found = false;  // false only when the pass cap ended a search
  double yc = 0.0;     // depth of least specific energy, m
  double Ec = 0.0;     // that energy, m
  int minima = 0;      // local minima of the specific energy (more than 1 at a berm)
};

// Critical depth as the minimum of the specific energy, alpha included. Every minimum lies
// below the energy of any depth, since E >= y: the energy curve is sampled from the bed up to the
// energy at bank-full, then again up to the least energy found, and each local minimum of the
// samples is narrowed by golden-section search. yc is the minimum of least energy.
CriticalDepthResult CriticalDepthByEnergy(const StepSection& section);

struct NormalDepthResult {
  bool found = false;
  double yn = 0.0;  // m
};

// Normal depth from the section's own slope: the depth whose conveyance carries Q with a friction
// slope equal to the bed slope, bracketed by doubling and narrowed by bisection to the last bits.
NormalDepthResult NormalDepthByConveyance(const StepSection& section);

}  // namespace orvandel::profile
