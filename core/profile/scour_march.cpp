#include "core/profile/scour_march.h"

#include "core/natural/section_input.h"
#include "core/profile/area.h"
#include "core/profile/general_scour.h"

namespace orvandel::profile {
namespace {

struct CountResult {
  Status status = Status::Ok;
  int count = 0;
};

CountResult RoundedCount(const ProfileState& state) {
  const natural::SectionSlotResult count = natural::SectionSlot(state.sectionCount);
  if (count.status != natural::Status::Ok || count.slot < 1) {
    return {.status = Status::SectionCountOutOfRange};
  }
  return {.count = count.slot};
}

// Velocity, friction slope and level of section k at its own profile depth, before its step.
Status SectionFlow(ProfileState& state, int k) {
  state.curDepth = state.profileDepth[k];
  state.curStation = k;
  if (const Status status = Area(state); status != Status::Ok) return status;
  if (!(state.flowArea[k] > 0.0)) return Status::NoFlowArea;
  state.sectionVelocity[k] = state.sectionDischarge[k] / state.flowArea[k];
  state.velocityComputed[k] = true;
  if (const Status status = FrictionSlope(state); status != Status::Ok) return status;
  state.profileLevel[k] = state.sections[k].elevation[1] + state.profileDepth[k];
  state.levelComputed[k] = true;
  return Status::Ok;
}

// Whether this run can compute scour at all: a positive diameter and a positive roughness,
// since the flow coefficient divides by n.
Status ScourAvailable(const ProfileState& state) {
  if (!(state.grainDiameter > 0.0)) return Status::NoGrainDiameter;
  if (state.roughness == 0.0) return Status::ZeroRoughness;
  if (!(state.roughness > 0.0)) return Status::NegativeRoughness;
  return Status::Ok;
}

}  // namespace

Status ReachLengthsFromAbscissas(ProfileState& state) {
  const CountResult count = RoundedCount(state);
  if (count.status != Status::Ok) return count.status;
  for (int k = 2; k <= count.count; ++k) {
    state.reachLength[k] =
        state.sectionAbscissa[k].value_or(0.0) - state.sectionAbscissa[k - 1].value_or(0.0);
  }
  return Status::Ok;
}

ScourMarchResult ScourMarch(ProfileState& state) {
  const CountResult count = RoundedCount(state);
  if (count.status != Status::Ok) return {.status = count.status};
  const Status scour = ScourAvailable(state);
  long walked = 0;
  for (int k = count.count; k >= 1; --k) {
    Status status = SectionFlow(state, k);
    if (status == Status::Ok) status = ProfileStep(state, VelocityRecording::Leave);
    if (status == Status::Ok && !WithinMarchSteps(walked, state)) status = Status::PassCapReached;
    if (status != Status::Ok) return {.status = status, .station = k, .scour = scour};
    if (scour == Status::Ok) {
      state.curStation = k;
      if (const Status scoured = Socavacion(state); scoured != Status::Ok) {
        return {.status = scoured, .station = k, .scour = scour};
      }
      state.scourComputed[k] = true;
    }
  }
  return {.scour = scour};
}

}  // namespace orvandel::profile
