#include "core/natural/critical_depth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/natural/constants.h"
#include "core/natural/march_grid.h"

namespace orvandel::natural {
namespace {

double Froude(double Q, double A, double T) {
  return (Q / A) / std::sqrt(gravity_mps2 * A / T);
}

// The main channel above bank-full takes g times the hydraulic depth Am / Tm, worked out first.
double MainFroude(double Q, double A, double T) {
  return (Q / A) / std::sqrt(gravity_mps2 * (A / T));
}

// The layer of the in-bank march: rows k-1 to k, the water d metres above row k-1.
struct Layer {
  double m = 0.0;
  double bottomArea = 0.0;
  double bottomWidth = 0.0;
  double Area(double d) const { return bottomArea + d * (bottomWidth + m * d); }
  double Width(double d) const { return bottomWidth + 2.0 * m * d; }
};

// The bank-full section widening with walls of slope 1, d metres above bank-full.
struct Overbank {
  double bankfullArea = 0.0;
  double Tn = 0.0;
  double Area(double d) const { return bankfullArea + d * (Tn + d); }
  double Width(double d) const { return Tn + 2.0 * d; }
};

// Whether every figure of a layer is a finite number at or above zero: then its area and top
// width grow with the height in floating point as they do in fact (each sum and product of
// non-negative figures is monotone), and so does a bound taken from them.
bool Orderly(std::initializer_list<double> figures) {
  return std::all_of(figures.begin(), figures.end(),
                     [](double f) { return f >= 0.0 && std::isfinite(f); });
}

// A bound on how far n sums of a step, each rounded, stray from n times the step, as a fraction
// of the largest height they pass: n is at most a pass cap (3e5) and each sum errs by at most
// half a unit in the last place (2^-53 of the height), some 3.3e-11 in all.
constexpr double runRounding = 1e-9;

struct RowSearch {
  int k = 0;  // the first row from 2 with Fr <= 1, 0 when none
  double Fr = 0.0;
};

RowSearch FirstSubcriticalRow(const NaturalSection& section, double Qc) {
  for (int row = 2; row <= section.rowCount; ++row) {
    const double Fr = Froude(Qc, section.levelArea[row], section.width[row]);
    if (Fr <= 1.0) return {row, Fr};
  }
  return {};
}

Layer LayerBelow(const NaturalSection& section, int k) {
  return {section.sideSlope[k], section.levelArea[k - 1], section.width[k - 1]};
}

// Passes of the descending march, from the top of an orderly layer, that are sure to find
// Fr < 1 (none when it cannot tell). Fr^2 = Q^2 T / (g A^3) falls with the height wherever
// 3 T^2 > 2 m A, and 3 T^2 - 2 m A itself grows with the height (by 10 m T per metre), so where
// it holds at the bottom of the layer Fr falls all the way up. Newton's method on
// g A^3 - Q^2 T, convex and rising, comes down from the top onto the critical level without
// passing it; a grid height a step or more above it whose Froude number computes below 1 by far
// more than the rounding of the evaluation (some ten units in the last place) then stands for
// every height above it, which the march passes with Fr < 1.
struct Certified {
  long passes = 0;
  double lastHeight = 0.0;  // the height of the last of them
};

Certified CertifiedPasses(const Layer& layer, double Qc, double top) {
  const double T0 = layer.bottomWidth;
  if (!(3.0 * T0 * T0 > 2.0 * layer.m * layer.bottomArea * (1.0 + 1e-6))) return {};
  constexpr double certainMargin = 1e-9;
  const double Q2 = Qc * Qc;
  double x = top;
  for (int iteration = 0; iteration < 30; ++iteration) {
    const double A = layer.Area(x);
    const double T = layer.Width(x);
    const double excess = gravity_mps2 * A * A * A - Q2 * T;
    const double slope = 3.0 * gravity_mps2 * A * A * T - 2.0 * Q2 * layer.m;
    if (!(excess > 0.0) || !(slope > 0.0)) break;
    const double next = x - excess / slope;
    if (!(next >= 0.0) || x - next < 1e-9) {
      x = std::max(next, 0.0);
      break;
    }
    x = next;
  }
  const double steps = (top - x) / inBankStep_m - 1.0;
  if (!(steps >= 1.0) || !(steps < static_cast<double>(inBankMarchPasses))) return {};
  const auto certified = static_cast<long>(steps);
  const double height = Stepped(top, -inBankStep_m, certified - 1);
  if (!(height >= 0.0)) return {};
  if (!(Froude(Qc, layer.Area(height), layer.Width(height)) < 1.0 - certainMargin)) return {};
  return {certified, height};
}

}  // namespace

CriticalResult MarchCritica(const NaturalSection& section, double Qc) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qc > 0.0)) return {.status = Status::NonPositiveDischarge};
  const RowSearch rows = FirstSubcriticalRow(section, Qc);
  const int k = rows.k;
  if (k == 0) return {.status = Status::NoCriticalDepthInSection};

  // Fr exceeds 1 at row k-1 (it failed the row search) or, in the bottom layer, grows without
  // bound as the area vanishes, so the march ends inside the layer; the cap ends it only in a
  // layer taller than any river is deep.
  CriticalResult result{.layerRow = k};
  const Layer layer = LayerBelow(section, k);
  double Fr = rows.Fr;
  double d = section.elevation[k] - section.elevation[k - 1];
  while (Fr < 1.0) {
    if (result.passes == inBankMarchPasses) return {.status = Status::PassCapReached};
    Fr = Froude(Qc, layer.Area(d), layer.Width(d));
    ++result.passes;
    d -= inBankStep_m;
  }
  result.computed = result.passes;
  result.yc = section.levelHeight[k - 1] + d;
  return result;
}

CriticalResult Critica(const NaturalSection& section, double Qc) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qc > 0.0)) return {.status = Status::NonPositiveDischarge};
  const RowSearch rows = FirstSubcriticalRow(section, Qc);
  const int k = rows.k;
  if (k == 0) return {.status = Status::NoCriticalDepthInSection};
  const Layer layer = LayerBelow(section, k);
  const double top = section.elevation[k] - section.elevation[k - 1];
  if (!(rows.Fr < 1.0)) return {.yc = section.levelHeight[k - 1] + top, .layerRow = k};
  if (!std::isfinite(Qc) || !Orderly({layer.m, layer.bottomArea, layer.bottomWidth, top}))
    return MarchCritica(section, Qc);

  // Going down, the area shrinks and the top width narrows, so the Froude number of every
  // height of a run is at most the one of the lowest height's area over the highest height's
  // width: when that stays below 1 the march would pass the whole run.
  long computed = 0;
  long pass = 0;   // the march's passes so far; the next one evaluates height d
  double d = top;  // the march's height at that pass
  long run = 1;    // heights to try passing over at once; doubles while they can be
  const Certified certified = CertifiedPasses(layer, Qc, top);
  if (certified.passes > 0) {
    ++computed;
    pass = certified.passes;
    d = certified.lastHeight - inBankStep_m;
  }
  while (pass < inBankMarchPasses) {
    const long last = std::min(pass + run - 1, inBankMarchPasses - 1);
    if (last > pass) {
      // The run's lowest height lies within n steps of d, short of it by less than the rounding
      // of n sums (each under a unit in the last place of d): `below` lies under it. A run that
      // may reach under the bottom of the layer is not tried, the bound holding for d >= 0 only.
      const double n = static_cast<double>(last - pass);
      const double below = d - n * inBankStep_m - runRounding * d;
      ++computed;
      if (below >= 0.0 && Froude(Qc, layer.Area(below), layer.Width(d)) < 1.0) {
        d = Stepped(d, -inBankStep_m, last + 1 - pass);
        pass = last + 1;
        run *= 2;
      } else {
        run /= 2;
      }
      continue;
    }
    const double Fr = Froude(Qc, layer.Area(d), layer.Width(d));
    ++computed;
    ++pass;
    d -= inBankStep_m;
    if (!(Fr < 1.0)) {
      return {.yc = section.levelHeight[k - 1] + d,
              .layerRow = k,
              .passes = pass,
              .computed = computed};
    }
    run = 2;
  }
  return {.status = Status::PassCapReached};
}

double BankfullFroude(const NaturalSection& section, double Q) {
  const int n = section.rowCount;
  if (!(section.levelArea[n] > 0.0)) return std::numeric_limits<double>::infinity();
  return Froude(Q, section.levelArea[n], section.width[n]);
}

MainCriticalResult MarchMainChannelCriticalAboveBankfull(const NaturalSection& section, double Qm) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qm > 0.0)) return {.status = Status::NonPositiveDischarge};

  // Above bank-full the area grows with the square of d, so Fr falls below 1 at a finite height.
  MainCriticalResult result{.criticalCase = MainCriticalCase::AboveBankfull};
  const int n = section.rowCount;
  const Overbank overbank{section.levelArea[n], section.width[n]};
  double d = 0.0;
  double Fr = BankfullFroude(section, Qm);
  while (Fr > 1.0) {
    if (result.passes == overflowMarchPasses) return {.status = Status::PassCapReached};
    d += overflowStep_m;
    Fr = MainFroude(Qm, overbank.Area(d), overbank.Width(d));
    ++result.passes;
  }
  result.computed = result.passes;
  result.yc = section.bankfullHeight + d;
  return result;
}

MainCriticalResult MainChannelCriticalAboveBankfull(const NaturalSection& section, double Qm) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qm > 0.0)) return {.status = Status::NonPositiveDischarge};
  const int n = section.rowCount;
  const Overbank overbank{section.levelArea[n], section.width[n]};
  if (!(BankfullFroude(section, Qm) > 1.0)) {
    return {.yc = section.bankfullHeight, .criticalCase = MainCriticalCase::AboveBankfull};
  }
  if (!std::isfinite(Qm) || !Orderly({overbank.bankfullArea, overbank.Tn}))
    return MarchMainChannelCriticalAboveBankfull(section, Qm);

  // Going up, the area grows and the top width widens, so the Froude number of every height of
  // a run is at least the one of the highest height's area over the lowest height's width: when
  // that stays above 1 the march would pass the whole run.
  long computed = 0;
  long pass = 0;              // the march's passes so far
  double d = overflowStep_m;  // the height its next pass evaluates: 0 + one step
  long run = 1;
  while (pass < overflowMarchPasses) {
    const long last = std::min(pass + run - 1, overflowMarchPasses - 1);
    if (last > pass) {
      // The run's highest height lies within n steps of d, past it by less than the rounding of
      // n sums: `beyond` lies over it.
      const double reach = d + static_cast<double>(last - pass) * overflowStep_m;
      const double beyond = reach + runRounding * reach;
      ++computed;
      if (MainFroude(Qm, overbank.Area(beyond), overbank.Width(d)) > 1.0) {
        d = Stepped(d, overflowStep_m, last + 1 - pass);
        pass = last + 1;
        run *= 2;
      } else {
        run /= 2;
      }
      continue;
    }
    const double Fr = MainFroude(Qm, overbank.Area(d), overbank.Width(d));
    ++computed;
    ++pass;
    if (!(Fr > 1.0)) {
      return {.yc = section.bankfullHeight + d,
              .criticalCase = MainCriticalCase::AboveBankfull,
              .passes = pass,
              .computed = computed};
    }
    d += overflowStep_m;
    run = 2;
  }
  return {.status = Status::PassCapReached};
}

MainCriticalResult MainChannelCritical(const NaturalSection& section, double Qm) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qm > 0.0)) return {.status = Status::NonPositiveDischarge};
  if (BankfullFroude(section, Qm) < 1.0) {
    const CriticalResult inside = Critica(section, Qm);
    return {inside.status,   inside.yc,     MainCriticalCase::InsideSection,
            inside.layerRow, inside.passes, inside.computed};
  }
  return MainChannelCriticalAboveBankfull(section, Qm);
}

}  // namespace orvandel::natural
