#include "core/profile/reaches.h"

#include <cmath>

#include "core/profile/area.h"
#include "core/profile/constants.h"

namespace orvandel::profile {
namespace {

Status CheckStation(const ProfileState& state) {
  const int k = state.curStation;
  if (k < 1 || k > maxSectionNumber) return Status::StationOutOfRange;
  if (!(state.sectionDischarge[k] > 0.0)) return Status::SectionNotPrepared;
  return Status::Ok;
}

// Velocity, friction slope and specific energy of section curStation at curDepth.
struct StepPoint {
  Status status = Status::Ok;
  double V = 0.0;   // m/s
  double Sf = 0.0;  // m/m
  double E = 0.0;   // m
};

StepPoint Evaluate(ProfileState& state) {
  if (const Status status = Area(state); status != Status::Ok) return {.status = status};
  const int k = state.curStation;
  const double A = state.flowArea[k];
  if (!(A > 0.0)) return {.status = Status::NoFlowArea};
  const double V = state.sectionDischarge[k] / A;
  const double n = state.roughness;
  return {
      .status = Status::Ok,
      .V = V,
      .Sf = (V * V * (n * n)) / std::pow(A / state.wettedPerimeter, frictionExponent),
      .E = state.curDepth + V * V / twiceGravity_mps2,
  };
}

enum class Direction { Down, Up };

struct CurveRule {
  ProfileType type;
  Direction direction;
  VelocityRecording velocity;
};

// The reach's stop test on the stepped depth, and the depth it then hands upstream.
bool StopTestHolds(const ProfileState& state, ProfileType type, double y) {
  const int k = state.curStation;
  switch (type) {
    case ProfileType::M1:
      return y <= state.sectionDepth[k];
    case ProfileType::M2:
      return y >= state.sectionDepth[k];
    default:
      return y <= state.sectionCriticalDepth[k] + criticalMargin_m;
  }
}

double CurveLimit(const ProfileState& state, ProfileType type) {
  const int k = state.curStation;
  return type == ProfileType::S1 ? state.sectionCriticalDepth[k] : state.sectionDepth[k];
}

Status DirectStep(ProfileState& state, const CurveRule& rule) {
  if (const Status status = CheckStation(state); status != Status::Ok) return status;
  const int k = state.curStation;
  state.profileType[k] = rule.type;
  double y = state.curDepth;
  if (rule.type == ProfileType::M2) {
    const double lowestStart = state.sectionCriticalDepth[k] + criticalMargin_m;
    if (state.profileDepth[k] <= lowestStart) {
      y = lowestStart;
      state.curDepth = y;
      state.profileLevel[k] =
          state.sections[k].elevation[1] + state.sectionCriticalDepth[k] + criticalMargin_m;
    }
  }

  double x = 0.0;
  state.reachSteps = 0;
  while (x < state.reachLength[k]) {
    if (++state.reachSteps > maxReachSteps) return Status::PassCapReached;
    state.curDepth = y;
    const StepPoint start = Evaluate(state);
    if (start.status != Status::Ok) return start.status;
    if (rule.velocity == VelocityRecording::Record) {
      state.sectionVelocity[k] = start.V;
      state.velocityComputed[k] = true;
    }

    y = rule.direction == Direction::Down ? y - depthStep_m : y + depthStep_m;
    state.curDepth = y;
    if (StopTestHolds(state, rule.type, y)) {
      state.profileDepth[k - 1] = CurveLimit(state, rule.type);
      return Status::Ok;
    }

    const StepPoint end = Evaluate(state);
    if (end.status != Status::Ok) return end.status;
    const double meanFriction = (start.Sf + end.Sf) / 2.0;
    const double slopeExcess = state.sections[k].slope - meanFriction;
    if (slopeExcess == 0.0) return Status::FrictionSlopeEqualsBedSlope;
    x = x + std::fabs((end.E - start.E) / slopeExcess);
  }
  state.profileDepth[k - 1] = y;
  return Status::Ok;
}

}  // namespace

Status Perfilm(ProfileState& state, VelocityRecording velocity) {
  if (const Status status = CheckStation(state); status != Status::Ok) return status;
  const int k = state.curStation;
  const double yp = state.profileDepth[k];
  if (yp >= state.sectionDepth[k]) return Perfilm1(state, velocity);
  if (yp < state.sectionDepth[k]) return Perfilm2(state, velocity);
  return Status::DepthOutsideSection;
}

Status Perfilm1(ProfileState& state, VelocityRecording velocity) {
  return DirectStep(state, {ProfileType::M1, Direction::Down, velocity});
}

Status Perfilm2(ProfileState& state, VelocityRecording velocity) {
  return DirectStep(state, {ProfileType::M2, Direction::Up, velocity});
}

Status Perfils(ProfileState& state) {
  if (const Status status = CheckStation(state); status != Status::Ok) return status;
  const int k = state.curStation;
  const double yp = state.profileDepth[k];
  if (yp > state.sectionCriticalDepth[k]) return Perfils1(state);
  if (yp <= state.sectionCriticalDepth[k]) {
    state.profileDepth[k - 1] = state.sectionCriticalDepth[k];
    state.profileType[k] = ProfileType::S2;
    return Status::Ok;
  }
  return Status::DepthOutsideSection;
}

Status Perfils1(ProfileState& state) {
  return DirectStep(state, {ProfileType::S1, Direction::Down, VelocityRecording::Leave});
}

}  // namespace orvandel::profile
