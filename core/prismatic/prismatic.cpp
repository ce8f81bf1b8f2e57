#include "core/prismatic/prismatic.h"

#include <cmath>

#include "common/physical_constants.h"

namespace orvandel::prismatic {
namespace {

using common::gravity_mps2;
constexpr double depthTolerance_m = 0.0001;

bool IsPositive(double v) {
  return std::isfinite(v) && v > 0.0;
}
bool IsNonNegative(double v) {
  return std::isfinite(v) && v >= 0.0;
}

bool SectionIsValid(const PrismaticSection& s) {
  return IsNonNegative(s.B) && IsNonNegative(s.z) && s.B + s.z > 0.0;
}

bool FlowDataIsValid(const PrismaticSection& s, double n, double S, double amount) {
  return SectionIsValid(s) && IsPositive(n) && IsPositive(S) && IsPositive(amount);
}

}  // namespace

// Starts at 1 m whatever the channel size and stops when two successive estimates differ by no
// more than 0.1 mm; the last estimate is the normal depth. A zero perimeter or mean width (only
// possible at a zero depth) is replaced so that the quotient stays finite.
NormalResult Normal(const PrismaticSection& section, double n, double S, double Q, int maxPasses) {
  NormalResult r;
  if (!FlowDataIsValid(section, n, S, Q)) {
    r.status = Status::InvalidInput;
    return r;
  }
  const double B = section.B;
  const double z = section.z;
  // (n Q / sqrt S)^0.6 does not change from pass to pass.
  const double conveyanceTerm = std::pow(n * (Q / std::sqrt(S)), 0.6);
  double y = 1.0;
  double change = 1.0;
  // Written as "not within tolerance" so that a non-finite estimate runs into the cap.
  while (!(change <= depthTolerance_m)) {
    if (r.passes >= maxPasses) {
      r.status = Status::NoConvergence;
      return r;
    }
    double P = B + (2.0 * std::sqrt(z * z + 1.0)) * y;
    if (P == 0.0) P = 0.0001;
    double W = B + z * y;
    if (W == 0.0) W = 1.0;
    const double next = conveyanceTerm * std::pow(P, 0.4) / W;
    change = std::fabs(y - next);
    y = next;
    ++r.passes;
  }
  r.yn = y;
  r.A = y * (B + z * y);
  r.V = Q / r.A;
  r.T = B + 2.0 * z * y;
  const double D = r.A / r.T;
  r.Fr = r.V / std::sqrt(gravity_mps2 * D);
  return r;
}

// Manning's equation in the form A R^(2/3) sqrt(S) / n.
DischargeResult Normal2(const PrismaticSection& section, double n, double S, double y) {
  DischargeResult r;
  if (!FlowDataIsValid(section, n, S, y)) {
    r.status = Status::InvalidInput;
    return r;
  }
  const double B = section.B;
  const double z = section.z;
  r.A = y * (B + z * y);
  const double P = B + 2.0 * y * std::sqrt(z * z + 1.0);
  const double R = r.A / P;
  r.Q = r.A * std::pow(R, 2.0 / 3.0) * std::sqrt(S) / n;
  r.V = r.Q / r.A;
  r.T = B + 2.0 * z * y;
  r.Fr = r.V / std::sqrt(gravity_mps2 * r.A / r.T);
  return r;
}

// Same start and stopping rule as the normal depth. The critical velocity divides by the mean
// width of the last pass, taken at the estimate that pass started from.
CriticalResult Critica(const PrismaticSection& section, double Q, int maxPasses) {
  CriticalResult r;
  if (!SectionIsValid(section) || !IsPositive(Q)) {
    r.status = Status::InvalidInput;
    return r;
  }
  const double B = section.B;
  const double z = section.z;
  const double dischargeTerm = std::pow(Q / std::sqrt(gravity_mps2), 2.0 / 3.0);
  double y = 1.0;
  double change = 1.0;
  double W = 0.0;
  while (!(change <= depthTolerance_m)) {
    if (r.passes >= maxPasses) {
      r.status = Status::NoConvergence;
      return r;
    }
    const double T = B + 2.0 * z * y;
    W = B + z * y;
    const double next = dischargeTerm * std::pow(T, 1.0 / 3.0) / W;
    change = std::fabs(y - next);
    y = next;
    ++r.passes;
  }
  r.yc = y;
  r.Vc = Q / (W * y);
  return r;
}

// Manning's equation in the form A^(5/3) / P^(2/3) / n sqrt(S) at the bank height.
BankfullResult Lleno(const PrismaticSection& section, double n, double S, double h) {
  BankfullResult r;
  if (!FlowDataIsValid(section, n, S, h)) {
    r.status = Status::InvalidInput;
    return r;
  }
  const double B = section.B;
  const double z = section.z;
  r.bankfullArea = h * (B + z * h);
  r.bankfullPerimeter = B + 2.0 * h * std::sqrt(z * z + 1.0);
  r.bankfullTopWidth = static_cast<float>(B + 2.0 * z * h);
  r.bankfullCapacity = std::pow(r.bankfullArea, 5.0 / 3.0) /
                       std::pow(r.bankfullPerimeter, 2.0 / 3.0) / n * std::sqrt(S);
  return r;
}

}  // namespace orvandel::prismatic
