#include "core/natural/uniform_flow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/natural/constants.h"
#include "core/natural/level_geometry.h"

namespace orvandel::natural {
namespace {

double ManningDischarge(double A, double P, double n, double slope) {
  return ((std::pow(A, manningAreaExponent) / std::pow(P, manningPerimeterExponent)) / n) *
         std::sqrt(slope);
}

// The first layer row k from 2 whose tabled discharge exceeds Q; row N when none does (Q lleno).
int LayerHolding(const NaturalSection& section, double Q) {
  for (int k = 2; k <= section.rowCount; ++k) {
    if (Q < section.levelDischarge[k]) return k;
  }
  return section.rowCount;
}

// The march's heights above row k-1: entry i is the sum of i steps added one at a time, as the
// march accumulates it, up to one step past the pass cap (the depth reported after the last pass).
const std::vector<double>& InBankHeights() {
  static const std::vector<double> heights = [] {
    std::vector<double> grid(inBankMarchPasses + 2, 0.0);
    double dy = 0.0;
    for (double& height : grid) {
      height = dy;
      dy += inBankStep_m;
    }
    return grid;
  }();
  return heights;
}

// Whether a layer's area and perimeter grow with the height in floating point as they do in
// fact: then no height between two grid heights can carry more than the area of the upper one
// through the perimeter of the lower one, and whole runs of heights can be passed over.
bool GrowsWithHeight(const NaturalSection& section, int k) {
  const double figures[] = {section.sideSlope[k], section.width[k - 1], section.levelArea[k - 1],
                            section.levelPerimeter[k - 1], section.slope};
  for (double figure : figures) {
    if (!(figure >= 0.0) || !std::isfinite(figure)) return false;
  }
  return section.tableRoughness > 0.0 && std::isfinite(section.tableRoughness);
}

DepthForDischargeResult Reached(const NaturalSection& section, int k, long pass,
                                const LevelGeometryResult& geometry, long computed) {
  const std::vector<double>& heights = InBankHeights();
  return {
      .status = Status::Ok,
      .y = section.levelHeight[k - 1] + heights[pass + 1],
      .A = geometry.A,
      .P = geometry.P,
      .T = geometry.T,
      .layerRow = k,
      .evaluatedHeight = heights[pass],
      .evaluations = pass,
      .computed = computed,
  };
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

DepthForDischargeResult MarchDepthForDischarge(const NaturalSection& section, double Q) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Q > 0.0)) return {.status = Status::NonPositiveDischarge};
  if (Q > section.bankfullCapacity) return {.status = Status::AboveBankfull};

  DepthForDischargeResult result;
  result.layerRow = LayerHolding(section, Q);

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
  result.computed = result.evaluations;
  result.y = section.levelHeight[result.layerRow - 1] + dy;
  return result;
}

DepthForDischargeResult DepthForDischarge(const NaturalSection& section, double Q) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Q > 0.0)) return {.status = Status::NonPositiveDischarge};
  if (Q > section.bankfullCapacity) return {.status = Status::AboveBankfull};
  const int k = LayerHolding(section, Q);
  if (k < 2 || !GrowsWithHeight(section, k)) return MarchDepthForDischarge(section, Q);

  const std::vector<double>& heights = InBankHeights();
  const double n = section.tableRoughness;
  const double S = section.slope;
  // Discharges are compared without powers where they can be, as A^5 / P^2 against
  // (Q n / sqrt(So))^3, the cube of Manning's equation, with a margin far above the rounding of
  // these products, of the powers and of the exponents 5/3 and 2/3 as doubles (under 1e-13 for
  // any area a double holds). Only a comparison closer than the margin takes the powers, as the
  // march does; an area or product out of the normal range of doubles takes them too.
  constexpr double boundMargin = 1e-12;
  constexpr double cubeMargin = 1e-9;
  const double conveyance = Q * n / std::sqrt(S);
  const double conveyanceCube = conveyance * conveyance * conveyance;
  enum class Comparison { Below, NotBelow, Close };
  const auto compare = [&](double A, double P) {
    const double A2 = A * A;
    const double fifth = A2 * A2 * A;
    const double right = conveyanceCube * (P * P);
    if (!std::isnormal(fifth) || !std::isnormal(right)) return Comparison::Close;
    if (fifth * (1.0 + cubeMargin) < right) return Comparison::Below;
    if (fifth * (1.0 - cubeMargin) > right) return Comparison::NotBelow;
    return Comparison::Close;
  };
  // A run of heights is passed over when even this bound on its discharges, widened by far more
  // than the rounding of the Manning evaluation (a few units in the last place), stays below Q.
  const auto boundBelowQ = [&](double A, double P) {
    const Comparison comparison = compare(A, P);
    if (comparison != Comparison::Close) return comparison == Comparison::Below;
    return ManningDischarge(A, P, n, S) * (1.0 + boundMargin) < Q;
  };
  // Whether the march, evaluating the discharge at one height, finds it below Q.
  const auto marchFindsBelowQ = [&](double A, double P) {
    const Comparison comparison = compare(A, P);
    if (comparison != Comparison::Close) return comparison == Comparison::Below;
    return ManningDischarge(A, P, n, S) < Q;
  };
  long computed = 0;
  long pass = 1;  // the next height the march would evaluate
  long run = 1;   // heights to try passing over at once; doubles while they can be
  while (pass <= inBankMarchPasses) {
    const long last = std::min(pass + run - 1, inBankMarchPasses);
    if (last > pass) {
      const LevelGeometryResult low = LevelGeometry(section, k, heights[pass]);
      const LevelGeometryResult high = LevelGeometry(section, k, heights[last]);
      if (low.status != Status::Ok) return {.status = low.status};
      ++computed;
      if (boundBelowQ(high.A, low.P)) {
        pass = last + 1;
        run *= 2;
      } else {
        run /= 2;
      }
      continue;
    }
    const LevelGeometryResult geometry = LevelGeometry(section, k, heights[pass]);
    if (geometry.status != Status::Ok) return {.status = geometry.status};
    ++computed;
    if (!marchFindsBelowQ(geometry.A, geometry.P))
      return Reached(section, k, pass, geometry, computed);
    ++pass;
    run = 2;
  }
  return {.status = Status::PassCapReached};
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
