// The profile of a whole reach, marched upstream from the downstream section.
#pragma once

#include "core/profile/profile_state.h"
#include "core/profile/reaches.h"
#include "core/profile/status.h"

namespace orvandel::profile {

// The reach from section curStation upstream, classified by the section's slope: a steep slope
// (Yn < Yc) runs Perfils, a mild one (Yn >= Yc) Perfilm. Refuses a station outside 1 to 50 and a
// section without a positive discharge, as the reaches do; a prepared section whose critical
// depth is unknown (NaN) is NoCriticalDepth; other depths that are not numbers are
// SectionNotPrepared.
Status ProfileStep(ProfileState& state, VelocityRecording velocity);

// Adds the steps of the profile step just run to the steps a march has walked; false once they
// pass maxMarchSteps, which ends the march with PassCapReached at that section.
bool WithinMarchSteps(long& walked, const ProfileState& state);

struct MarchResult {
  Status status = Status::Ok;
  int station = 0;  // the section whose reach ended the march early (0 when it ran through)
};

// From k = sectionCount (rounded to the nearest whole section, halves to the even one) down to 1:
// curDepth = yp(k), zp(k) = Z(k, 1) + yp(k), curStation = k, then ProfileStep with the
// velocities recorded. Each reach leaves the start depth of section k - 1 in yp(k - 1); it is a
// depth, read in section k - 1's own geometry. Needs yp(sectionCount) and every reach length set
// beforehand. A section count that does not round to 1 to 50 is SectionCountOutOfRange; the
// first reach that fails ends the march with its status, the sections downstream of it keeping
// their new results. A march whose reaches walk more depth in all than maxMarchSteps allows ends
// with PassCapReached after the reach that passed it.
MarchResult March(ProfileState& state);

}  // namespace orvandel::profile
