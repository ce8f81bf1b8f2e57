#include "core/natural/overflow.h"

#include <cmath>

#include "core/natural/constants.h"

namespace orvandel::natural {
namespace {

double ManningDischarge(double A, double P, double n, double slope) {
  return ((std::pow(A, manningAreaExponent) * std::sqrt(slope)) / n) /
         std::pow(P, manningPerimeterExponent);
}

// Checks shared by both overflow computations, after the request itself was checked.
Status CheckOverflowSection(const NaturalSection& section, const FloodPlain& plain) {
  if (const Status status = CheckFloodPlain(section, plain); status != Status::Ok) return status;
  // A single bed row of no width leaves the main channel without a wetted perimeter, and
  // Manning's discharge without meaning.
  if (!(section.levelPerimeter[section.rowCount] > 0.0)) return Status::SectionNotDefined;
  return Status::Ok;
}

// The split between main channel and flood plain, and the critical depths, from the composite
// section at the result's height and its total discharge.
void Split(const NaturalSection& section, const FloodPlain& plain, OverflowResult& result) {
  const CompositeSection& c = result.composite;
  result.T = c.T;
  result.A = c.A;
  result.V = result.Q / c.A;
  result.waterElevation = result.y + section.elevation[1];
  result.floodPlainCase = section.bankfullWidth == plain.width ? FloodPlainCase::WithoutFloodPlain
                                                               : FloodPlainCase::WithFloodPlain;
  // The march may overshoot Q by a fraction of a step: the main channel cannot carry more than
  // the whole, and the flood plain is given the rest.
  result.mainDischarge = c.Qm > result.Q ? result.Q : c.Qm;
  result.floodDischarge = result.Q - result.mainDischarge;
  result.mainVelocity = result.mainDischarge / c.Am;
  // A zero-width flood plain has no area: its velocity is reported as 0, not divided.
  result.floodVelocity = result.floodPlainCase == FloodPlainCase::WithoutFloodPlain
                             ? 0.0
                             : result.floodDischarge / c.Af;
  result.floodTopWidth = c.T - c.Tm;
  result.mainFroude = result.mainVelocity / std::sqrt(gravity_mps2 * c.Am / c.Tm);

  result.wholeCritical = BankfullFroude(section, result.Q) < 1.0
                             ? Critica(section, result.Q)
                             : CriticalResult{.status = Status::NoCriticalDepthInSection};
  result.mainCritical = MainChannelCritical(section, result.mainDischarge);
  for (const Status status : {result.wholeCritical.status, result.mainCritical.status}) {
    if (status != Status::Ok && status != Status::NoCriticalDepthInSection) result.status = status;
  }
}

}  // namespace

Status CheckFloodPlain(const NaturalSection& section, const FloodPlain& plain) {
  if (plain.width == 0.0 || plain.roughness == 0.0) return Status::MissingFloodPlain;
  if (!(plain.roughness > 0.0)) return Status::NegativeFloodRoughness;
  if (!(plain.width >= section.bankfullWidth)) return Status::FloodPlainNarrowerThanChannel;
  return Status::Ok;
}

CompositeSection CompositeSectionAt(const NaturalSection& section, const FloodPlain& plain,
                                    double dy) {
  const int n = section.rowCount;
  const double Tn = section.bankfullWidth;
  const double plainWidth = plain.width - Tn;
  CompositeSection c;
  // The main channel gains Tn dy and two triangles of dy^2 / 2 above bank-full, while its wetted
  // perimeter stays the bank-full one.
  c.Am = section.levelArea[n] + dy * (Tn + dy);
  c.Af = dy * plainWidth;
  c.A = c.Am + c.Af;
  c.Tm = Tn + 2.0 * dy;
  c.T = plain.width + 2.0 * dy;
  c.Pf = plainWidth + 2.0 * dy * std::sqrt(2.0);
  c.Qm = ManningDischarge(c.Am, section.levelPerimeter[n], section.tableRoughness, section.slope);
  c.Qf = ManningDischarge(c.Af, c.Pf, plain.roughness, section.slope);
  c.Q = c.Qm + c.Qf;
  return c;
}

OverflowResult OverflowForDischarge(const NaturalSection& section, const FloodPlain& plain,
                                    double Q) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Q > 0.0)) return {.status = Status::NonPositiveDischarge};
  if (!(Q > section.bankfullCapacity)) return {.status = Status::WithinBanks};
  if (const Status status = CheckOverflowSection(section, plain); status != Status::Ok) {
    return {.status = status};
  }

  // The composite discharge grows without bound with the height, so only a discharge no flood
  // reaches within 300 m above the banks (an absurd one, or a slope near zero) stops the march
  // at its cap.
  OverflowResult result{.Q = Q};
  double dy = 0.0;
  double trial = section.bankfullCapacity;
  while (trial < Q) {
    if (result.passes == overflowMarchPasses) return {.status = Status::PassCapReached};
    dy += overflowStep_m;
    result.composite = CompositeSectionAt(section, plain, dy);
    trial = result.composite.Q;
    ++result.passes;
  }
  result.overflowHeight = dy;
  result.y = section.bankfullHeight + dy;
  Split(section, plain, result);
  return result;
}

OverflowResult OverflowForDepth(const NaturalSection& section, const FloodPlain& plain, double y) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(y > 0.0)) return {.status = Status::NonPositiveDepth};
  if (!(y > section.bankfullHeight)) return {.status = Status::WithinBanks};
  if (const Status status = CheckOverflowSection(section, plain); status != Status::Ok) {
    return {.status = status};
  }

  OverflowResult result;
  result.overflowHeight = y - section.bankfullHeight;
  result.y = y;
  result.composite = CompositeSectionAt(section, plain, result.overflowHeight);
  // A depth or flood-plain width near the limits of a double overflows the area or Manning's
  // discharge: no split of an infinite flow is shown.
  if (!std::isfinite(result.composite.A) || !std::isfinite(result.composite.Q)) {
    return {.status = Status::OutOfNumberRange};
  }
  result.Q = result.composite.Q;
  Split(section, plain, result);
  return result;
}

}  // namespace orvandel::natural
