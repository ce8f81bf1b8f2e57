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
  const natural::SectionSlotResult count = natural::SectionSlot(reading.sectionCount);
  if (count.status != natural::Status::Ok || count.slot < 1) {
    return natural::Status::SectionCountOutOfRange;
  }
  const natural::SectionSlotResult slot = natural::SectionSlot(reading.sectionNumber);
  if (slot.status != natural::Status::Ok) return slot.status;

  state.sectionCount = reading.sectionCount;
  state.sectionNumber = reading.sectionNumber;
  state.sectionSlot = slot.slot;
  natural::NaturalSection& section = state.sections[slot.slot];
  if (checks == SectionChecks::Full) {
    return natural::LoadSection(reading.table, section, state.roughness);
  }
  return LoadTable(reading.table, section, state.roughness);
}

bool IsLastSection(const ProfileState& state) {
  return state.sectionNumber >= state.sectionCount;
}

natural::Status DepthForDischarge(ProfileState& state) {
  const int k = state.sectionSlot;
  const natural::DepthForDischargeResult result =
      natural::DepthForDischarge(state.sections[k], state.sectionDischarge[k]);
  if (result.status != natural::Status::Ok) return result.status;
  state.sectionDepth[k] = result.y;
  state.flowArea[k] = result.A;
  state.sectionTopWidth[k] = result.T;
  state.wettedPerimeter = result.P;
  state.layerRow = result.layerRow;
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

bool CriticalDepthKnown(const ProfileState& state, int k) {
  return !std::isnan(state.sectionCriticalDepth[k]);
}

natural::OverflowResult Qdesbord(ProfileState& state, const natural::FloodPlain& plain,
                                 SectionChecks checks) {
  const int k = state.sectionSlot;
  const natural::NaturalSection& section = state.sections[k];
  state.floodWidth = plain.width;
  state.floodRoughness = plain.roughness;
  if (checks == SectionChecks::Table) {
    if (const natural::Status status = CheckPlainForProfile(section, plain);
        status != natural::Status::Ok) {
      return {.status = status};
    }
  }
  const natural::OverflowResult result =
      natural::OverflowForDischarge(section, plain, state.sectionDischarge[k]);
  if (result.status != natural::Status::Ok) return result;

  state.sectionTopWidth[k] = result.T;
  state.sectionDepth[k] = result.y;
  state.flowArea[k] = result.A;
  state.sectionVelocity[k] = result.V;
  state.velocityComputed[k] = true;
  state.mainArea = result.composite.Am;
  state.floodArea = result.composite.Af;
  state.mainDischarge = result.mainDischarge;
  if (checks == SectionChecks::Full) {
    state.sectionCriticalDepth[k] = result.mainCritical.yc;
    state.criticalDischarge = result.mainDischarge;
  }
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

PreparationResult PrepareSection(ProfileState& state, const SectionReading& reading,
                                 double discharge, const natural::FloodPlain& plain) {
  PreparationResult press;
  press.status = Inicio(state, reading, SectionChecks::Table);
  if (press.status != natural::Status::Ok) return press;
  press.loaded = true;
  const int k = state.sectionSlot;
  state.sectionDischarge[k] = discharge;
  press.lastSection = IsLastSection(state);
  if (discharge == 0.0) {
    press.noDischarge = true;
    return press;
  }

  if (discharge > state.sections[k].bankfullCapacity) {
    press.overflow = true;
    const natural::OverflowResult overflow = Qdesbord(state, plain, SectionChecks::Table);
    press.floodPlainCase = overflow.floodPlainCase;
    press.status = overflow.status;
    if (press.status == natural::Status::Ok) press.status = Qdesbord3(state);
  } else {
    press.status = DepthForDischarge(state);
    if (press.status == natural::Status::Ok) {
      state.criticalDischarge = discharge;
      press.status = Critica(state);
    }
  }
  // Supercritical even full: the section is prepared, its critical depth marked unknown.
  if (press.status == natural::Status::NoCriticalDepthInSection) press.status = natural::Status::Ok;
  if (press.status != natural::Status::Ok) return press;
  press.status = Resultados(state).status;
  press.criticalKnown = press.status == natural::Status::Ok && CriticalDepthKnown(state, k);
  return press;
}

}  // namespace orvandel::profile
