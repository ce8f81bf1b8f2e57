// A prismatic main channel that overflows its banks onto a flood-plain strip: the main channel
// keeps its bank-full perimeter and widens by the over-bank depth on each side, the strip beside
// it spans the flood-zone width less the bank-full top width and has its own roughness.
#pragma once

#include "core/prismatic/prismatic.h"

namespace orvandel::prismatic {

struct FloodPlain {
  BankfullResult bankfull;      // the main channel filled to its bank height
  double n = 0.0;               // main-channel roughness
  double S = 0.0;               // bed slope, m/m
  double floodWidth = 0.0;      // width of the flood zone at bank level, across the channel, m
  double floodRoughness = 0.0;  // Manning roughness of the flood plain
};

// Composite flow at an over-bank depth d.
struct CompositeDischarge {
  double overDepth = 0.0;           // d, m above the bank level
  double mainArea = 0.0;            // main channel over its whole height, m2
  double floodArea = 0.0;           // flood-plain strip, m2
  double mainDischarge = 0.0;       // m3/s
  double compositeDischarge = 0.0;  // main channel plus flood plain, m3/s
};

// The over-bank depth found for a discharge: the first 0.0025 m step from the bank level at
// which the composite discharge reaches it.
struct OverbankResult {
  Status status = Status::Ok;
  CompositeDischarge flow;
  int steps = 0;
};

// The three columns of a composite section carrying Q at over-bank depth d: whole section, main
// channel, flood plain.
struct CompositeColumns {
  double mainDischarge = 0.0;   // capped at Q
  double floodDischarge = 0.0;  // Q less the main-channel share
  double sectionVelocity = 0.0;
  double mainVelocity = 0.0;
  double floodVelocity = 0.0;
  double sectionTopWidth = 0.0;
  double mainTopWidth = 0.0;
  double floodTopWidth = 0.0;
  double mainFroude = 0.0;
  double bankfullFroude = 0.0;  // the whole discharge through the bank-full section
};

// Over-bank steps allowed to the depth march: 300 m of water above the banks, beyond the deepest
// river (about 220 m) and any flood over its banks, so reaching it means the data are not
// physical (an absurd discharge or a slope near zero); it then answers in milliseconds.
constexpr int overbankStepCap = 120000;

// True when the strip beside the main channel has a width and a roughness to carry water.
bool FloodPlainIsUsable(const FloodPlain& plain);

// Composite discharge at over-bank depth d, Manning's equation in the form A^(5/3)/P^(2/3)
// applied to each part; the strip's perimeter is its width plus its two 45-degree ends.
CompositeDischarge Qdesbord2(const FloodPlain& plain, double overDepth);

// Marches d up from the bank level in 0.0025 m steps until the composite discharge reaches Q.
// The step is accumulated, so d is a whole number of steps up to rounding.
OverbankResult Qdesbord(const FloodPlain& plain, double Q, int maxSteps = overbankStepCap);

// Splits discharge Q between main channel and flood plain at the composite flow given.
CompositeColumns SplitComposite(const FloodPlain& plain, const CompositeDischarge& flow, double Q);

}  // namespace orvandel::prismatic
