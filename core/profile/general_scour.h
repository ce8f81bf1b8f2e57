// General scour of a non-cohesive river bed at a section of a computed profile: the flow depth
// after scour Hs from the profile depth, a flow coefficient from the friction slope and the
// roughness, and the mean grain diameter of the bed; the scour depth is Ys = Hs - yp.
#pragma once

#include "core/profile/profile_state.h"
#include "core/profile/status.h"

namespace orvandel::profile {

struct ScourCoefficients {
  double a = 0.0;
  double b = 0.0;
};

// Coefficient pair by grain diameter Dm (m), boundaries belonging to the range above them:
// Dm < 0.028 gives (0.03, 0.322); 0.028 <= Dm < 0.182 (0.092, 0.223); 0.182 <= Dm < 1
// (0.187, 0.191); Dm >= 1 (0, 0). The ranges do not join smoothly: the exponent jumps at 28 mm
// and at 182 mm.
ScourCoefficients ScourCoefficientPair(double grainDiameter_m);

// Scour exponent e = Dm^a / (Dm^a + b) of the pair above: 1 for Dm of 1 m or more, 0 for Dm = 0.
double ScourExponent(double grainDiameter_m);

// Prepares a scour run from the grain diameter typed in millimetres: grainDiameter = entry / 1000,
// then scourExponent. A negative entry (or one that is not a number) is NegativeGrainDiameter and
// sets both to 0, as a zero entry does, so that no scour is computed with it.
Status PrepareScour(ProfileState& state, double grainDiameterEntry_mm);

// Manning friction slope of section k = curStation at its last computed geometry:
// frictionSlope = (V(k) n / (A(k) / P)^(2/3))^2 with P = wettedPerimeter. A section without area
// or perimeter is NoFlowArea, and frictionSlope is left as it was.
Status FrictionSlope(ProfileState& state);

// Scour at section k = curStation: alpha = sqrt(Sf) / n, then
// Hs = (alpha yp(k)^(5/3) / 4.7 / 0.9 / Dm^0.28)^e evaluated in that order, and
// scourDepth(k) = Hs - yp(k), negative when Hs is below the profile depth (no clamping).
// Refuses, leaving scourDepth(k) as it was: a station outside 0 to 50 (StationOutOfRange),
// n = 0 (ZeroRoughness), n < 0 (NegativeRoughness) and Dm not positive (NoGrainDiameter).
Status Socavacion(ProfileState& state);

}  // namespace orvandel::profile
