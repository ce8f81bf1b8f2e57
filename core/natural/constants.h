// Constants shared by the natural-section computations.
#pragma once

#include "common/physical_constants.h"

namespace orvandel::natural {

using common::gravity_mps2;
constexpr double manningAreaExponent = 5.0 / 3.0;
constexpr double manningPerimeterExponent = 2.0 / 3.0;

// Depth steps of the marches: inside the table, and above bank-full.
constexpr double inBankStep_m = 0.001;
constexpr double overflowStep_m = 0.002;

// Pass caps of the depth marches, as heights no river reaches: 300 m within one layer of the
// table, or 300 m above bank-full, beyond the deepest river (about 220 m) and any flood over its
// banks. A march that physical data can finish never comes near them; the caps end one whose
// stopping rule cannot be met (an absurd discharge or slope, a table hundreds of metres tall),
// in a few milliseconds.
constexpr long inBankMarchPasses = 300'000;    // 300 m in steps of 0.001 m
constexpr long overflowMarchPasses = 150'000;  // 300 m in steps of 0.002 m

}  // namespace orvandel::natural
