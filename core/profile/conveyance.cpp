#include "core/profile/conveyance.h"

#include <cmath>

#include "core/natural/level_geometry.h"
#include "core/natural/uniform_flow.h"

namespace orvandel::profile {
namespace {

// Integral of the area over dy above the level whose area is A0, A(s) quadratic in s.
double LayerMoment(double A0, double Amid, double A1, double dy) {
  return dy / 6.0 * (A0 + 4.0 * Amid + A1);
}

// Integral of the in-bank area from the bed up to depth y (0 < y <= h).
double InBankMoment(const natural::NaturalSection& table, int layerRow, double layerDepth) {
  double moment = 0.0;
  for (int k = 2; k < layerRow; ++k) {
    const double dy = table.levelHeight[k] - table.levelHeight[k - 1];
    moment += LayerMoment(table.levelArea[k - 1], natural::LevelGeometry(table, k, dy / 2.0).A,
                          table.levelArea[k], dy);
  }
  return moment + LayerMoment(table.levelArea[layerRow - 1],
                              natural::LevelGeometry(table, layerRow, layerDepth / 2.0).A,
                              natural::LevelGeometry(table, layerRow, layerDepth).A, layerDepth);
}

}  // namespace

StepSection MakeStepSection(const natural::NaturalSection& table, const natural::FloodPlain& plain,
                            double Q) {
  StepSection section{.table = &table, .plain = plain, .Q = Q};
  if (natural::CheckFloodPlain(table, plain) != natural::Status::Ok) {
    section.plain = {table.bankfullWidth, table.tableRoughness};
    section.plainAssumed = true;
  }
  return section;
}

Conveyance ConveyanceAt(const StepSection& section, double y) {
  const natural::NaturalSection& table = *section.table;
  if (!std::isfinite(y) || !(y > 0.0)) return {};
  const double rootSlope = std::sqrt(table.slope);
  if (y <= table.bankfullHeight) {
    const natural::DischargeAtDepthResult flow = natural::DischargeAtDepth(table, y);
    if (flow.status != natural::Status::Ok || !(flow.A > 0.0)) return {};
    return {.ok = true, .A = flow.A, .T = flow.T, .K = flow.Q / rootSlope};
  }
  const double dy = y - table.bankfullHeight;
  const natural::CompositeSection c = natural::CompositeSectionAt(table, section.plain, dy);
  if (!(c.A > 0.0) || !std::isfinite(c.A) || !std::isfinite(c.Q)) return {};
  Conveyance result{.ok = true, .A = c.A, .T = c.T};
  const double Km = c.Qm / rootSlope;
  const double Kf = c.Qf / rootSlope;
  result.K = Km + Kf;
  double cubes = Km * Km * Km / (c.Am * c.Am);
  double squares = Km * Km / c.Am;
  if (c.Af > 0.0) {
    cubes += Kf * Kf * Kf / (c.Af * c.Af);
    squares += Kf * Kf / c.Af;
  }
  const double K = result.K;
  result.alpha = cubes / (K * K * K / (c.A * c.A));
  result.beta = squares / (K * K / c.A);
  if (!std::isfinite(result.K) || !(result.K > 0.0) || !std::isfinite(result.alpha)) return {};
  return result;
}

double AreaMoment(const StepSection& section, double y) {
  const natural::NaturalSection& table = *section.table;
  if (y <= table.bankfullHeight) {
    const natural::DepthGeometryResult level = natural::GeometryAtDepth(table, y);
    if (level.status != natural::Status::Ok) return 0.0;
    return InBankMoment(table, level.layerRow, level.layerDepth);
  }
  const int top = table.rowCount;
  const double dy = y - table.bankfullHeight;
  const double bankfull =
      InBankMoment(table, top, table.levelHeight[top] - table.levelHeight[top - 1]);
  return bankfull + LayerMoment(table.levelArea[top],
                                natural::CompositeSectionAt(table, section.plain, dy / 2.0).A,
                                natural::CompositeSectionAt(table, section.plain, dy).A, dy);
}

}  // namespace orvandel::profile
