#include "core/profile/march.h"

#include <cmath>

#include "core/natural/section_input.h"
#include "core/profile/constants.h"

namespace orvandel::profile {

Status ProfileStep(ProfileState& state, VelocityRecording velocity) {
  state.reachSteps = 0;
  const int k = state.curStation;
  if (k < 1 || k > maxSectionNumber) return Status::StationOutOfRange;
  const double Yn = state.sectionDepth[k];
  const double Yc = state.sectionCriticalDepth[k];
  if (std::isnan(Yc) && state.sectionDischarge[k] > 0.0) return Status::NoCriticalDepth;
  if (Yn < Yc) return Perfils(state);
  if (Yn >= Yc) return Perfilm(state, velocity);
  return Status::SectionNotPrepared;
}

bool WithinMarchSteps(long& walked, const ProfileState& state) {
  walked += state.reachSteps;
  return walked <= maxMarchSteps;
}

MarchResult March(ProfileState& state) {
  const natural::SectionSlotResult count = natural::SectionSlot(state.sectionCount);
  if (count.status != natural::Status::Ok || count.slot < 1) {
    return {.status = Status::SectionCountOutOfRange};
  }
  long walked = 0;
  for (int k = count.slot; k >= 1; --k) {
    state.curDepth = state.profileDepth[k];
    state.profileLevel[k] = state.sections[k].elevation[1] + state.profileDepth[k];
    state.levelComputed[k] = true;
    state.curStation = k;
    if (const Status status = ProfileStep(state, VelocityRecording::Record); status != Status::Ok) {
      // A section never prepared has no flow of its own (nor, never loaded, a bed): the depth
      // handed on to it is no water level of it.
      if (status == Status::SectionNotPrepared) state.levelComputed[k] = false;
      return {.status = status, .station = k};
    }
    if (!WithinMarchSteps(walked, state)) return {.status = Status::PassCapReached, .station = k};
  }
  return {};
}

}  // namespace orvandel::profile
