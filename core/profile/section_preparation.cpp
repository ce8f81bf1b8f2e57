#include "core/profile/section_preparation.h"

#include <cmath>
#include <limits>

#include "core/natural/constants.h"
#include "core/natural/critical_depth.h"
#include "core/natural/qful.h"

namespace orvandel::profile {
namespace {

constexpr double unknownDepth = std::numeric_limits<double>::quiet_NaN();

// The profile windows read the whole table with no check of their own; the table's refusals
// and those of roughness and slope come from Qful, which checks before it builds.
natural::Status LoadTable(const natural::SectionEntries& entries, natural::NaturalSection& section,
                          double& roughness) {
  for (int k = 1; k <= natural::maxRows; ++k) {
    section.elevation[k] = entries.elevation[k];
    section.width[k] = entries.width[k];
  }
  roughness = entries.roughness;
  section.slope = entries.slope;
  section.rowCount = natural::CountRows(section.elevation);
  return natural::Qful(section, roughness);
}

natural::Status CheckPlainForProfile(const natural::NaturalSection& section,
                                     const natural::FloodPlain& plain) {
  if (!(plain.width >= section.bankfullWidth)) {
    return natural::Status::FloodPlainNarrowerThanChannel;
  }
  if (plain.roughness == 0.0) return natural::Status::MissingFloodPlain;
  if (!(plain.roughness > 0.0)) return natural::Status::NegativeFloodRoughness;
  return natural::Status::Ok;
}

// Froude number of the whole discharge Q with the section full to its top row, over the
// hydraulic depth Ac / Tn; a top row without area counts as supercritical.
double WholeBankfullFroude(const natural::NaturalSection& section, double Q) {
  const int n = section.rowCount;
  const double Ac = section.levelArea[n];
  if (!(Ac > 0.0)) return std::numeric_limits<double>::infinity();
  return (Q / Ac) / std::sqrt(natural::gravity_mps2 * (Ac / section.width[n]));
}

}  // namespace

natural::Status Inicio(ProfileState& state, const SectionReading& reading, SectionChecks checks) {
  if (checks != SectionChecks::Single) {
    const natural::SectionSlotResult count = natural::SectionSlot(reading.sectionCount);
    if (count.status != natural::Status::Ok || count.slot < 1) {
      return natural::Status::SectionCountOutOfRange;
    }
  }
  const natural::SectionSlotResult slot = natural::SectionSlot(reading.sectionNumber);
  if (slot.status != natural::Status::Ok) return slot.status;

  state.sectionCount = reading.sectionCount;
  state.sectionNumber = reading.sectionNumber;
  state.sectionSlot = slot.slot;
  state.sectionFloodPlain[slot.slot] = {};
  natural::NaturalSection& section = state.sections[slot.slot];
  if (checks != SectionChecks::Table) {
    return natural::LoadSection(reading.table, section, state.roughness);
  }
  return LoadTable(reading.table, section, state.roughness);
}

bool IsLastSection(const ProfileState& state) {
  return state.sectionNumber >= state.sectionCount;
}

namespace {

// What section k keeps of the in-bank geometry of its last evaluation, whichever of the normal
// depth or the discharge was sought.
template <typename InBankResult>
void KeepInBankGeometry(ProfileState& state, int k, const InBankResult& result) {
  state.flowArea[k] = result.A;
  state.sectionTopWidth[k] = result.T;
  state.wettedPerimeter = result.P;
  state.layerRow = result.layerRow;
}

}  // namespace

natural::Status DepthForDischarge(ProfileState& state) {
  const int k = state.sectionSlot;
  const natural::DepthForDischargeResult result =
      natural::DepthForDischarge(state.sections[k], state.sectionDischarge[k]);
  if (result.status != natural::Status::Ok) return result.status;
  state.sectionDepth[k] = result.y;
  KeepInBankGeometry(state, k, result);
  return natural::Status::Ok;
}

natural::Status Critica(ProfileState& state) {
  const int k = state.sectionSlot;
  const natural::CriticalResult result =
      natural::Critica(state.sections[k], state.criticalDischarge);
  if (result.status == natural::Status::NoCriticalDepthInSection) {
    state.sectionCriticalDepth[k] = unknownDepth;
    return result.status;
  }
  if (result.status != natural::Status::Ok) return result.status;
  state.sectionCriticalDepth[k] = result.yc;
  state.layerRow = result.layerRow;
  return natural::Status::Ok;
}

natural::Status DischargeAtDepth(ProfileState& state) {
  const int k = state.sectionSlot;
  const natural::DischargeAtDepthResult result =
      natural::DischargeAtDepth(state.sections[k], state.sectionDepth[k]);
  if (result.status != natural::Status::Ok) return result.status;
  state.sectionDischarge[k] = result.Q;
  KeepInBankGeometry(state, k, result);
  return natural::Status::Ok;
}

bool CriticalDepthKnown(const ProfileState& state, int k) {
  return !std::isnan(state.sectionCriticalDepth[k]);
}

namespace {

// The checks an overflow press makes before its march; Ok when the march may run.
natural::Status CheckOverflow(ProfileState& state, const natural::FloodPlain& plain,
                              SectionChecks checks) {
  state.floodWidth = plain.width;
  state.floodRoughness = plain.roughness;
  state.sectionFloodPlain[state.sectionSlot] = plain;
  if (checks != SectionChecks::Table) return natural::Status::Ok;
  return CheckPlainForProfile(state.sections[state.sectionSlot], plain);
}

// What section k keeps of an overflow result, whether its depth or its discharge was given.
void KeepOverflow(ProfileState& state, const natural::OverflowResult& result,
                  SectionChecks checks) {
  const int k = state.sectionSlot;
  state.sectionTopWidth[k] = result.T;
  state.sectionDepth[k] = result.y;
  state.flowArea[k] = result.A;
  state.sectionVelocity[k] = result.V;
  state.velocityComputed[k] = true;
  state.mainArea = result.composite.Am;
  state.floodArea = result.composite.Af;
  state.mainDischarge = result.mainDischarge;
  if (checks != SectionChecks::Table) {
    state.sectionCriticalDepth[k] = result.mainCritical.yc;
    state.criticalDischarge = result.mainDischarge;
    state.sectionWaterElevation[k] = result.waterElevation;
  }
}

}  // namespace

natural::OverflowResult Qdesbord(ProfileState& state, const natural::FloodPlain& plain,
                                 SectionChecks checks) {
  if (const natural::Status status = CheckOverflow(state, plain, checks);
      status != natural::Status::Ok) {
    return {.status = status};
  }
  const int k = state.sectionSlot;
  const natural::OverflowResult result =
      natural::OverflowForDischarge(state.sections[k], plain, state.sectionDischarge[k]);
  if (result.status == natural::Status::Ok) KeepOverflow(state, result, checks);
  return result;
}

natural::OverflowResult Qdesbord2(ProfileState& state, const natural::FloodPlain& plain,
                                  SectionChecks checks) {
  if (const natural::Status status = CheckOverflow(state, plain, checks);
      status != natural::Status::Ok) {
    return {.status = status};
  }
  const int k = state.sectionSlot;
  const natural::OverflowResult result =
      natural::OverflowForDepth(state.sections[k], plain, state.sectionDepth[k]);
  if (result.status != natural::Status::Ok) return result;
  state.sectionDischarge[k] = result.Q;
  KeepOverflow(state, result, checks);
  return result;
}

natural::Status Qdesbord3(ProfileState& state) {
  const int k = state.sectionSlot;
  const natural::NaturalSection& section = state.sections[k];
  const double Q = state.sectionDischarge[k];
  if (state.mainDischarge > Q) state.mainDischarge = Q;

  // The whole discharge subcritical at bank-full, or failing that the main channel's share:
  // either way the critical level lies inside the table, whose top row passes the row search.
  // The whole discharge's Froude number is taken over the hydraulic depth Ac / Tn worked out
  // first, the main channel's over g Ac / Tn in turn; at a Froude number of 1 to the last bit
  // the two orders of evaluation can fall on either side of 1.
  state.criticalDischarge = Q;
  if (WholeBankfullFroude(section, Q) >= 1.0) {
    state.criticalDischarge = state.mainDischarge;
    if (natural::BankfullFroude(section, state.mainDischarge) >= 1.0) {
      const natural::MainCriticalResult above =
          natural::MainChannelCriticalAboveBankfull(section, state.mainDischarge);
      if (above.status != natural::Status::Ok) return above.status;
      state.sectionCriticalDepth[k] = above.yc;
      return natural::Status::Ok;
    }
  }
  return Critica(state);
}

natural::FlowFigures Resultados(ProfileState& state) {
  const int k = state.sectionSlot;
  const natural::FlowFigures figures =
      natural::InBankFigures(state.sections[k], state.sectionDepth[k], state.sectionDischarge[k],
                             state.flowArea[k], state.sectionTopWidth[k]);
  if (figures.status != natural::Status::Ok) return figures;
  state.sectionVelocity[k] = figures.V;
  state.velocityComputed[k] = true;
  state.sectionWaterElevation[k] = figures.waterElevation;
  return figures;
}

namespace {

SectionChecks ChecksOf(SectionRules rules) {
  switch (rules) {
    case SectionRules::Profile:
      return SectionChecks::Table;
    case SectionRules::Reach:
      return SectionChecks::Full;
    case SectionRules::Single:
      return SectionChecks::Single;
  }
  return SectionChecks::Table;
}

// Resultados as the rules keep it: the windows that show the uniform-flow velocity only leave
// V(k) to the profile run.
natural::FlowFigures ResultadosFor(ProfileState& state, SectionRules rules) {
  const int k = state.sectionSlot;
  const double velocity = state.sectionVelocity[k];
  const bool velocityComputed = state.velocityComputed[k];
  const natural::FlowFigures figures = Resultados(state);
  if (rules != SectionRules::Profile) {
    state.sectionVelocity[k] = velocity;
    state.velocityComputed[k] = velocityComputed;
  }
  return figures;
}

}  // namespace

PreparationResult PrepareSection(ProfileState& state, const SectionRequest& request) {
  using natural::Status;
  const SectionChecks checks = ChecksOf(request.rules);
  const bool byDischarge = request.given == Given::Discharge;
  PreparationResult press;
  press.status = Inicio(state, request.reading, checks);
  if (press.status != Status::Ok) return press;
  press.loaded = true;
  press.step = PreparationStep::Entry;
  const int k = state.sectionSlot;
  state.sectionFloodPlain[k] = request.plain;
  press.lastSection = IsLastSection(state);
  const double value = request.value;
  if (request.rules == SectionRules::Single && value < 0.0) {
    press.status = byDischarge ? Status::NonPositiveDischarge : Status::NonPositiveDepth;
    return press;
  }
  (byDischarge ? state.sectionDischarge[k] : state.sectionDepth[k]) = value;
  if (value == 0.0) {
    press.noDischarge = true;
    return press;
  }

  press.step = PreparationStep::Flow;
  const natural::NaturalSection& section = state.sections[k];
  press.overflow = byDischarge ? value > section.bankfullCapacity : value > section.bankfullHeight;
  if (press.overflow) {
    press.split = byDischarge ? Qdesbord(state, request.plain, checks)
                              : Qdesbord2(state, request.plain, checks);
    press.floodPlainCase = press.split.floodPlainCase;
    press.status = press.split.status;
    if (press.status != Status::Ok) return press;
    press.step = PreparationStep::Critical;
    if (request.rules != SectionRules::Profile) {
      press.step = PreparationStep::Done;
      press.criticalKnown = CriticalDepthKnown(state, k);
      return press;
    }
    press.status = Qdesbord3(state);
  } else {
    press.status = byDischarge ? DepthForDischarge(state) : DischargeAtDepth(state);
    if (press.status != Status::Ok) return press;
    press.step = PreparationStep::Critical;
    state.criticalDischarge = state.sectionDischarge[k];
    press.status = Critica(state);
  }
  // Supercritical even full: the section is prepared, its critical depth marked unknown.
  if (press.status == Status::NoCriticalDepthInSection) press.status = Status::Ok;
  if (press.status != Status::Ok) return press;
  press.step = PreparationStep::Figures;
  press.figures = ResultadosFor(state, request.rules);
  press.status = press.figures.status;
  if (press.status != Status::Ok) return press;
  press.step = PreparationStep::Done;
  press.criticalKnown = CriticalDepthKnown(state, k);
  return press;
}

PreparationResult PrepareSection(ProfileState& state, const SectionReading& reading,
                                 double discharge, const natural::FloodPlain& plain) {
  return PrepareSection(state, {.reading = reading,
                                .given = Given::Discharge,
                                .value = discharge,
                                .plain = plain,
                                .rules = SectionRules::Profile});
}

}  // namespace orvandel::profile
