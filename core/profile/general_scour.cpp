#include "core/profile/general_scour.h"

#include <cmath>

namespace orvandel::profile {

ScourCoefficients ScourCoefficientPair(double grainDiameter_m) {
  const double Dm = grainDiameter_m;
  ScourCoefficients pair;
  if (Dm < 1.0) pair = {0.187, 0.191};
  if (Dm < 0.182) pair = {0.092, 0.223};
  if (Dm < 0.028) pair = {0.03, 0.322};
  return pair;
}

double ScourExponent(double grainDiameter_m) {
  const ScourCoefficients pair = ScourCoefficientPair(grainDiameter_m);
  const double power = std::pow(grainDiameter_m, pair.a);
  return power / (power + pair.b);
}

Status PrepareScour(ProfileState& state, double grainDiameterEntry_mm) {
  const double Dm = grainDiameterEntry_mm / 1000.0;
  if (!(Dm >= 0.0)) {
    state.grainDiameter = 0.0;
    state.scourExponent = 0.0;
    return Status::NegativeGrainDiameter;
  }
  state.grainDiameter = Dm;
  state.scourExponent = ScourExponent(Dm);
  return Status::Ok;
}

Status FrictionSlope(ProfileState& state) {
  const int k = state.curStation;
  if (k < 0 || k > maxSectionNumber) return Status::StationOutOfRange;
  const double A = state.flowArea[k];
  const double P = state.wettedPerimeter;
  if (!(A > 0.0) || !(P > 0.0)) return Status::NoFlowArea;
  const double root = state.sectionVelocity[k] * state.roughness / std::pow(A / P, 2.0 / 3.0);
  state.frictionSlope = root * root;
  return Status::Ok;
}

Status Socavacion(ProfileState& state) {
  const int k = state.curStation;
  if (k < 0 || k > maxSectionNumber) return Status::StationOutOfRange;
  const double n = state.roughness;
  if (n == 0.0) return Status::ZeroRoughness;
  if (!(n > 0.0)) return Status::NegativeRoughness;
  const double Dm = state.grainDiameter;
  if (!(Dm > 0.0)) return Status::NoGrainDiameter;

  const double yp = state.profileDepth[k];
  const double alpha = std::sqrt(state.frictionSlope) / n;
  const double Hs = std::pow(alpha * std::pow(yp, 5.0 / 3.0) / 4.7 / 0.9 / std::pow(Dm, 0.28),
                             state.scourExponent);
  state.scourDepth[k] = Hs - yp;
  return Status::Ok;
}

}  // namespace orvandel::profile
