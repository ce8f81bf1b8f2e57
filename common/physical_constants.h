// Physical constants shared by every hydraulic computation of the suite.
#pragma once

namespace orvandel::common {

// Acceleration of gravity, m/s², as every Froude number and critical-depth condition of the
// suite takes it. The velocity head of the profile engine keeps its own literal 19.62 (twice
// this value, the same double) in core/profile/constants.h.
constexpr double gravity_mps2 = 9.81;

}  // namespace orvandel::common
