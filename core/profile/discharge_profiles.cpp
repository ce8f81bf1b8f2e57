#include "core/profile/discharge_profiles.h"

#include <cmath>

#include "core/natural/section_input.h"
#include "core/profile/general_scour.h"
#include "core/profile/march.h"

namespace orvandel::profile {
namespace {

// What a press on section k reads, from what an earlier press stored in the state.
SectionRequest StoredRequest(const ProfileState& state, int k,
                             const DischargeProfileRequest& request) {
  const natural::NaturalSection& section = state.sections[k];
  SectionRequest press;
  press.reading.sectionCount = state.sectionCount;
  press.reading.sectionNumber = k;
  for (int i = 1; i <= natural::maxRows; ++i) {
    press.reading.table.elevation[i] = section.elevation[i];
    press.reading.table.width[i] = section.width[i];
  }
  press.reading.table.roughness = section.tableRoughness * request.factors.roughness;
  press.reading.table.slope = section.slope;
  press.given = Given::Discharge;
  const double own = state.sectionDischarge[k];
  press.value = (request.factor ? own * request.value : request.value) * request.factors.discharge;
  press.plain = state.sectionFloodPlain[k];
  press.plain.roughness *= request.factors.floodRoughness;
  press.rules = request.rules;
  return press;
}

}  // namespace

DischargeProfileResult ProfileForDischarge(ProfileState& state,
                                           const DischargeProfileRequest& request) {
  DischargeProfileResult result;
  const natural::SectionSlotResult count = natural::SectionSlot(state.sectionCount);
  if (count.status != natural::Status::Ok || count.slot < 1) {
    result.stop = DischargeStop::March;
    result.marchStatus = Status::SectionCountOutOfRange;
    return result;
  }
  const int last = count.slot;
  result.lastSection = last;
  // The copy's figures of earlier runs are not this discharge's: a section the profile does not
  // reach is left without them.
  for (int k = 1; k <= last; ++k) {
    state.levelComputed[k] = false;
    state.velocityComputed[k] = false;
    state.scourComputed[k] = false;
  }
  for (int k = 1; k <= last; ++k) {
    if (!state.sections[k].accepted) {
      result.stop = DischargeStop::Unprepared;
      result.section = k;
      return result;
    }
  }
  for (int k = 1; k <= last; ++k) {
    const PreparationResult press = PrepareSection(state, StoredRequest(state, k, request));
    if (!press.loaded || press.status != natural::Status::Ok || press.noDischarge) {
      result.stop = DischargeStop::Section;
      result.section = k;
      result.sectionStatus =
          press.noDischarge ? natural::Status::NonPositiveDischarge : press.status;
      return result;
    }
  }

  double start = request.startDepth;
  if (request.start == StartKind::Normal) start = state.sectionDepth[last];
  if (request.start == StartKind::Critical) {
    if (!CriticalDepthKnown(state, last)) {
      result.stop = DischargeStop::Start;
      result.section = last;
      result.marchStatus = Status::NoCriticalDepth;
      return result;
    }
    start = state.sectionCriticalDepth[last];
  }
  start *= request.factors.startDepth;
  result.startDepth = start;
  // A start at or below the bed has no water to march.
  if (!(start > 0.0) || !std::isfinite(start)) {
    result.stop = DischargeStop::Start;
    result.section = last;
    result.marchStatus = Status::DepthOutsideSection;
    return result;
  }
  state.profileDepth[last] = start;
  state.profileLevel[last] = state.sections[last].elevation[1] + start;

  if (request.rules == SectionRules::Profile) {
    for (int k = 2; k < sectionSlots; ++k) state.reachLength[k] = request.reachLength[k];
    const MarchResult march = March(state);
    if (march.status != Status::Ok) {
      result.stop = DischargeStop::March;
      result.section = march.station;
      result.marchStatus = march.status;
    }
    return result;
  }
  ReachLengthsFromAbscissas(state);
  PrepareScour(state, request.grainDiameterEntry_mm * request.factors.grainDiameter);
  const ScourMarchResult march = ScourMarch(state);
  result.scour = march.scour;
  if (march.status != Status::Ok) {
    result.stop = DischargeStop::March;
    result.section = march.station;
    result.marchStatus = march.status;
  }
  return result;
}

}  // namespace orvandel::profile
