// Constants shared by the natural-section computations.
#pragma once

namespace orvandel::natural {

constexpr double gravity_mps2 = 9.81;
constexpr double manningAreaExponent = 5.0 / 3.0;
constexpr double manningPerimeterExponent = 2.0 / 3.0;

// Depth steps of the marches: inside the table, and above bank-full.
constexpr double inBankStep_m = 0.001;
constexpr double overflowStep_m = 0.002;

// Pass cap of every depth march: 10 million steps is 10 km of depth at 0.001 m, far beyond any
// river section, so the cap only ends a march whose stopping rule cannot be met (an infinite or
// absurd discharge); it never changes a result for physical data.
constexpr long maxMarchPasses = 10'000'000;

}  // namespace orvandel::natural
