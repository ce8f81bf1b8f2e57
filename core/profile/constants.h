// Constants of the direct-step profile engine.
#pragma once

#include "common/physical_constants.h"

namespace orvandel::profile {

// Change of the depth per step: down along an M1 or S1 curve, up along an M2 curve.
constexpr double depthStep_m = 0.005;
// Distance above the critical depth at which an M2 reach starts at the lowest and an S1 reach
// stops: the direct step is not carried into the rapidly varied flow near critical depth.
constexpr double criticalMargin_m = 0.02;
// Twice gravity (common::gravity_mps2), written as the velocity head V^2 / 19.62 is written.
constexpr double twiceGravity_mps2 = 19.62;
static_assert(twiceGravity_mps2 == 2.0 * common::gravity_mps2);
// Power of the hydraulic radius in Manning's friction slope Sf = V^2 n^2 / R^(4/3).
constexpr double frictionExponent = 4.0 / 3.0;

// Pass cap of a reach: 60 000 steps of 0.005 m is 300 m of depth, beyond the deepest river
// (about 220 m), so the cap only ends a reach whose stop test can never hold within any river's
// depth; it never changes a result for physical data, and it answers in milliseconds.
constexpr long maxReachSteps = 60'000;
// Pass cap of a whole march over its reaches: 200 000 steps is 1 km of depth walked along a
// profile of at most 50 sections, beyond any river's, whose depth changes from one section to
// the next by metres; it keeps a march over many absurd sections within a fraction of a second.
constexpr long maxMarchSteps = 200'000;

}  // namespace orvandel::profile
