// The profile of a reach with the mean velocity, friction slope and general scour of every
// section, marched upstream from the downstream section.
#pragma once

#include "core/profile/march.h"
#include "core/profile/profile_state.h"
#include "core/profile/status.h"

namespace orvandel::profile {

// Reach lengths from the abscissas of the sections: L(k) = X(k) - X(k - 1) for k = 2 to the
// section count (rounded as the march rounds it), an abscissa never read counting as 0. L(1) is
// left as it is. A section count that does not round to 1 to 50 is SectionCountOutOfRange and
// nothing is written.
Status ReachLengthsFromAbscissas(ProfileState& state);

struct ScourMarchResult {
  Status status = Status::Ok;  // the march: Ok, or the status of the section that ended it
  int station = 0;  // the section whose pass ended the march early (0 when it ran through)
  // The scour: Ok when it was computed at every section marched, NoGrainDiameter when no positive
  // diameter was prepared, ZeroRoughness or NegativeRoughness when the roughness refused it.
  Status scour = Status::Ok;
};

// From k = sectionCount down to 1, each pass at the section's own profile depth yp(k): Area
// gives A(k) and P; V(k) = Q(k) / A(k), the Manning friction slope and zp(k) = Z(k, 1) + yp(k);
// then the profile step from section k, which leaves the velocity alone; then, with a positive
// grain diameter, the scour depth of section k from yp(k). Needs yp(sectionCount), the reach
// lengths and the scour preparation beforehand. The first pass that fails ends the march with its
// status; the sections downstream of it keep their new results. Marks the level, velocity and
// scour of each section it sets as computed. Like March, a march whose reaches walk more depth in
// all than maxMarchSteps allows ends with PassCapReached after that reach.
ScourMarchResult ScourMarch(ProfileState& state);

}  // namespace orvandel::profile
