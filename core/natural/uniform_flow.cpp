#include "core/natural/uniform_flow.h"

#include <cmath>

#include "core/natural/constants.h"
#include "core/natural/level_geometry.h"

namespace orvandel::natural {
namespace {

double ManningDischarge(double A, double P, double n, double slope) {
  return ((std::pow(A, manningAreaExponent) / std::pow(P, manningPerimeterExponent)) / n) *
         std::sqrt(slope);
}

}  // namespace

DischargeAtDepthResult DischargeAtDepth(const NaturalSection& section, double y) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(y > 0.0)) return {.status = Status::NonPositiveDepth};
  if (y > section.bankfullHeight) return {.status = Status::AboveBankfull};
  const DepthGeometryResult geometry = GeometryAtDepth(section, y);
  if (geometry.status != Status::Ok) return {.status = geometry.status};
  return {
      .status = Status::Ok,
      .Q = ManningDischarge(geometry.A, geometry.P, section.tableRoughness, section.slope),
      .A = geometry.A,
      .P = geometry.P,
      .T = geometry.T,
      .layerRow = geometry.layerRow,
      .layerDepth = geometry.layerDepth,
  };
}

DepthForDischargeResult DepthForDischarge(const NaturalSection& section, double Q) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Q > 0.0)) return {.status = Status::NonPositiveDischarge};
  if (Q > section.bankfullCapacity) return {.status = Status::AboveBankfull};

  DepthForDischargeResult result;
  result.layerRow = section.rowCount;
  for (int k = 2; k <= section.rowCount; ++k) {
    if (Q < section.levelDischarge[k]) {
      result.layerRow = k;
      break;
    }
  }

  // The discharge grows with the height and reaches Q(k) > Q at the top of the layer, so the
  // march ends inside it; the cap ends it only in a layer taller than any river is deep.
  double trial = 0.0;
  double dy = inBankStep_m;
  while (trial < Q) {
    if (result.evaluations == inBankMarchPasses) return {.status = Status::PassCapReached};
    const LevelGeometryResult geometry = LevelGeometry(section, result.layerRow, dy);
    if (geometry.status != Status::Ok) return {.status = geometry.status};
    result.A = geometry.A;
    result.P = geometry.P;
    result.T = geometry.T;
    trial = ManningDischarge(geometry.A, geometry.P, section.tableRoughness, section.slope);
    result.evaluatedHeight = dy;
    ++result.evaluations;
    dy += inBankStep_m;
  }
  result.y = section.levelHeight[result.layerRow - 1] + dy;
  return result;
}

FlowFigures InBankFigures(const NaturalSection& section, double y, double Q, double A, double T) {
  if (!(A > 0.0) || !(T > 0.0)) return {.status = Status::NoFlowArea};
  const double V = Q / A;
  return {
      .status = Status::Ok,
      .waterElevation = y + section.elevation[1],
      .V = V,
      .Fr = V / std::sqrt(gravity_mps2 * A / T),
  };
}

}  // namespace orvandel::natural
