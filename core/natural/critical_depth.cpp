#include "core/natural/critical_depth.h"

#include <cmath>
#include <limits>

#include "core/natural/constants.h"

namespace orvandel::natural {
namespace {

double Froude(double Q, double A, double T) {
  return (Q / A) / std::sqrt(gravity_mps2 * A / T);
}

}  // namespace

CriticalResult Critica(const NaturalSection& section, double Qc) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qc > 0.0)) return {.status = Status::NonPositiveDischarge};

  int k = 0;
  double Fr = 0.0;
  for (int row = 2; row <= section.rowCount; ++row) {
    Fr = Froude(Qc, section.levelArea[row], section.width[row]);
    if (Fr <= 1.0) {
      k = row;
      break;
    }
  }
  if (k == 0) return {.status = Status::NoCriticalDepthInSection};

  // Fr exceeds 1 at row k-1 (it failed the row search) or, in the bottom layer, grows without
  // bound as the area vanishes, so the march ends inside the layer; the cap ends it only in a
  // layer taller than any river is deep.
  CriticalResult result{.layerRow = k};
  const double m = section.sideSlope[k];
  const double bottomArea = section.levelArea[k - 1];
  const double bottomWidth = section.width[k - 1];
  double d = section.elevation[k] - section.elevation[k - 1];
  while (Fr < 1.0) {
    if (result.passes == inBankMarchPasses) return {.status = Status::PassCapReached};
    const double A = bottomArea + d * (bottomWidth + m * d);
    const double T = bottomWidth + 2.0 * m * d;
    Fr = Froude(Qc, A, T);
    ++result.passes;
    d -= inBankStep_m;
  }
  result.yc = section.levelHeight[k - 1] + d;
  return result;
}

double BankfullFroude(const NaturalSection& section, double Q) {
  const int n = section.rowCount;
  if (!(section.levelArea[n] > 0.0)) return std::numeric_limits<double>::infinity();
  return Froude(Q, section.levelArea[n], section.width[n]);
}

MainCriticalResult MainChannelCriticalAboveBankfull(const NaturalSection& section, double Qm) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qm > 0.0)) return {.status = Status::NonPositiveDischarge};

  // Above bank-full the area grows with the square of d, so Fr falls below 1 at a finite height.
  MainCriticalResult result{.criticalCase = MainCriticalCase::AboveBankfull};
  const int n = section.rowCount;
  const double bankfullArea = section.levelArea[n];
  const double Tn = section.width[n];
  double d = 0.0;
  double Fr = BankfullFroude(section, Qm);
  while (Fr > 1.0) {
    if (result.passes == overflowMarchPasses) return {.status = Status::PassCapReached};
    d += overflowStep_m;
    const double Am = bankfullArea + d * (Tn + d);
    const double Tm = Tn + 2.0 * d;
    Fr = (Qm / Am) / std::sqrt(gravity_mps2 * (Am / Tm));
    ++result.passes;
  }
  result.yc = section.bankfullHeight + d;
  return result;
}

MainCriticalResult MainChannelCritical(const NaturalSection& section, double Qm) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(Qm > 0.0)) return {.status = Status::NonPositiveDischarge};
  if (BankfullFroude(section, Qm) < 1.0) {
    const CriticalResult inside = Critica(section, Qm);
    return {inside.status, inside.yc, MainCriticalCase::InsideSection, inside.layerRow,
            inside.passes};
  }
  return MainChannelCriticalAboveBankfull(section, Qm);
}

}  // namespace orvandel::natural
