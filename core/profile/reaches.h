// One reach of the profile, from section k = curStation to section k - 1 upstream, by the direct
// step method in fixed depth steps of 0.005 m. Each procedure starts from curDepth, sets the
// section's profile type, moves curDepth, and hands the depth it reaches at the upstream end to
// profileDepth(k - 1): the depth at the end of the step that covered the reach length L(k), with
// no interpolation within that step, or the limit of the curve (Yn or Yc, not the stepped depth)
// when the curve reaches it first. A reach with L(k) <= 0 runs no step and hands its start depth.
//
// A step evaluates the area, velocity V1, friction slope Sf1 = V1^2 n^2 / R^(4/3) and specific
// energy E1 = y + V1^2 / 19.62 at its start depth, moves the depth, stops if the limit is reached,
// evaluates the same at the new depth, and advances by |(E2 - E1) / (S - (Sf1 + Sf2) / 2)|.
//
// Every procedure refuses, before writing anything, a station outside 1 to 50
// (StationOutOfRange) and a section without a positive discharge (SectionNotPrepared). A step
// that leaves the section's table ends the reach with DepthOutsideSection, a level without area
// with NoFlowArea, a mean friction slope equal to the bed slope with FrictionSlopeEqualsBedSlope,
// and the pass cap with PassCapReached; then profileDepth(k - 1) is not written.
#pragma once

#include "core/profile/profile_state.h"
#include "core/profile/status.h"

namespace orvandel::profile {

// Whether the mild-slope reaches record V1 of each step in sectionVelocity(k), so that it ends
// holding the velocity at the start of the last step (the profile windows), or leave it to the
// caller (the scour run, which sets it at the section's own profile depth).
enum class VelocityRecording { Record, Leave };

// Mild slope (Yn >= Yc): M1 from a profile depth yp(k) at or above Yn, M2 below it.
Status Perfilm(ProfileState& state, VelocityRecording velocity);

// M1, backwater above the normal depth: steps down until the depth is at or below Yn(k), which
// is then handed upstream.
Status Perfilm1(ProfileState& state, VelocityRecording velocity);

// M2, drawdown below the normal depth: starts no lower than Yc(k) + 0.02 (when yp(k) is at or
// below that, the start depth and profileLevel(k) are raised to it, yp(k) itself is kept) and
// steps up until the depth is at or above Yn(k), which is then handed upstream.
Status Perfilm2(ProfileState& state, VelocityRecording velocity);

// Steep slope (Yn < Yc): S1 from a profile depth above Yc; at or below Yc the reach is S2, which
// is not computed: Yc(k) is handed upstream and nothing else but the profile type is written.
Status Perfils(ProfileState& state);

// S1, above the critical depth on a steep slope: steps down until the depth is at or below
// Yc(k) + 0.02, then hands Yc(k) upstream. Never writes sectionVelocity.
Status Perfils1(ProfileState& state);

}  // namespace orvandel::profile
