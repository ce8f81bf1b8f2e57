// Hydraulic properties of a reach section at a depth, for the standard step: area, top width,
// conveyance subdivided into the main channel and the flood plain, and the velocity and momentum
// coefficients that subdivision gives. Inside the banks the section is the 15-row table and one
// conveyance; above them it is the composite of the overflow computation (the main channel with
// its bank-full perimeter and 1:1 walls, the flood plain B - Tn wide with 1:1 outer walls).
#pragma once

#include "core/natural/natural_section.h"
#include "core/natural/overflow.h"

namespace orvandel::profile {

// One section of the standard step: its table, the flood plain used above its banks and its
// discharge.
struct StepSection {
  const natural::NaturalSection* table = nullptr;
  natural::FloodPlain plain{};
  // The plain read for the section was unusable (blank, or narrower than the channel): above the
  // banks the main channel alone widens with its 1:1 walls, B = Tn.
  bool plainAssumed = false;
  double Q = 0.0;  // m3/s
};

// The section as the standard step uses it: the plain read for it when natural::CheckFloodPlain
// accepts it, otherwise B = Tn with the channel's roughness (plainAssumed).
StepSection MakeStepSection(const natural::NaturalSection& table, const natural::FloodPlain& plain,
                            double Q);

struct Conveyance {
  bool ok = false;   // false for a depth at or below the bed, not finite, or without area
  double A = 0.0;    // flow area, m2
  double T = 0.0;    // top width, m
  double K = 0.0;    // total conveyance Km + Kf, m3/s (Q = K sqrt(Sf))
  double alpha = 1;  // velocity-head coefficient (sum Ki^3 / Ai^2) / (K^3 / A^2)
  double beta = 1;   // momentum coefficient (sum Ki^2 / Ai) / (K^2 / A)
};

// The section at depth y above its bed. The in-bank conveyance is the table's Manning discharge
// at y over the square root of the bed slope; above the banks, the composite section's main and
// flood-plain discharges over the same root.
Conveyance ConveyanceAt(const StepSection& section, double y);

// First moment of the flow area about the water surface at depth y (> 0), m3: the integral of
// the area from the bed up to y, layer by layer (Simpson's rule, exact for the quadratic area of
// a trapezoidal layer and of the composite section above the banks).
double AreaMoment(const StepSection& section, double y);

}  // namespace orvandel::profile
