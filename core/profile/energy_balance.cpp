#include "core/profile/energy_balance.h"

#include <cmath>
#include <limits>

#include "core/profile/constants.h"

namespace orvandel::profile {
namespace {

struct Evaluation {
  double y = 0.0;
  double r = 0.0;  // residual, +infinity where the section has no area at y
  BalancePoint point;
  double loss = 0.0;
};

// Residual oriented so that it grows away from critical depth on the root's side: upstream
// energy less downstream energy less the losses when the unknown is upstream, its negative when
// it is downstream.
Evaluation Evaluate(const ReachBalance& reach, double y) {
  Evaluation e;
  e.y = y;
  e.r = std::numeric_limits<double>::infinity();
  e.point = PointAt(*reach.unknown, reach.unknownBed, y);
  if (!e.point.ok) return e;
  if (reach.side == RootSide::Subcritical) {
    e.loss = HeadLoss(e.point, reach.knownPoint, *reach.unknown, *reach.known, reach.length,
                      reach.coefficients);
    e.r = e.point.energyLevel - reach.knownPoint.energyLevel - e.loss;
  } else {
    e.loss = HeadLoss(reach.knownPoint, e.point, *reach.known, *reach.unknown, reach.length,
                      reach.coefficients);
    e.r = e.point.energyLevel + e.loss - reach.knownPoint.energyLevel;
  }
  return e;
}

BalanceResult Found(const Evaluation& e, bool noRoot = false) {
  BalanceResult result;
  result.noRoot = noRoot;
  result.point = e.point;
  result.loss = e.loss;
  result.residual = e.r;
  return result;
}

BalanceResult CapReached() {
  BalanceResult result;
  result.capReached = true;
  return result;
}

}  // namespace

BalancePoint PointAt(const StepSection& section, double bedElevation, double y) {
  const Conveyance c = ConveyanceAt(section, y);
  if (!c.ok) return {};
  BalancePoint p{.ok = true, .y = y, .level = bedElevation + y, .K = c.K, .A = c.A, .beta = c.beta};
  p.V = section.Q / c.A;
  p.velocityHead = c.alpha * p.V * p.V / twiceGravity_mps2;
  p.energyLevel = p.level + p.velocityHead;
  p.froude =
      std::sqrt(c.alpha * section.Q * section.Q * c.T / (common::gravity_mps2 * c.A * c.A * c.A));
  return p;
}

double SpecificForce(const StepSection& section, const BalancePoint& point) {
  return point.beta * section.Q * section.Q / (common::gravity_mps2 * point.A) +
         AreaMoment(section, point.y);
}

double HeadLoss(const BalancePoint& upstream, const BalancePoint& downstream,
                const StepSection& upstreamSection, const StepSection& downstreamSection, double L,
                const LossCoefficients& coefficients) {
  const double meanSlope = (upstreamSection.Q + downstreamSection.Q) / (upstream.K + downstream.K);
  const double C = downstream.velocityHead > upstream.velocityHead ? coefficients.contraction
                                                                   : coefficients.expansion;
  return L * meanSlope * meanSlope + C * std::fabs(upstream.velocityHead - downstream.velocityHead);
}

BalanceResult SolveReach(const ReachBalance& reach) {
  const double yc = reach.unknownCritical;
  const Evaluation critical = Evaluate(reach, yc);
  if (!(critical.r < energyTolerance_m)) return Found(critical, critical.r > 0.0);
  if (critical.r > -energyTolerance_m) return Found(critical);

  // Widen from critical depth until the residual changes sign: upwards for a subcritical root,
  // downwards towards the bed for a supercritical one.
  Evaluation inner = critical;
  Evaluation outer;
  const double known = reach.knownPoint.level - reach.unknownBed;
  double reachOut =
      reach.side == RootSide::Subcritical ? std::fmax(known - yc, 0.0) + 0.1 * yc + 0.01 : 0.5 * yc;
  for (int pass = 0;; ++pass) {
    if (pass == energyPasses) return CapReached();
    const double y = reach.side == RootSide::Subcritical ? yc + reachOut : yc - reachOut;
    outer = Evaluate(reach, y);
    if (outer.r >= 0.0) break;
    inner = outer;
    reachOut = reach.side == RootSide::Subcritical ? 2.0 * reachOut : yc - 0.5 * y;
  }
  if (outer.r < energyTolerance_m) return Found(outer);

  // Illinois: the end kept twice in a row has its residual halved, so the bracket closes from
  // both sides; a residual without a number (no area) is met by bisection.
  int lastMoved = 0;  // -1 the inner end moved last, +1 the outer one
  for (int pass = 0; pass < energyPasses; ++pass) {
    double y = inner.y + (outer.y - inner.y) / 2.0;
    if (std::isfinite(outer.r)) {
      const double secant = inner.y - inner.r * (outer.y - inner.y) / (outer.r - inner.r);
      if (std::isfinite(secant) && (secant - inner.y) * (secant - outer.y) < 0.0) y = secant;
    }
    const Evaluation e = Evaluate(reach, y);
    if (std::fabs(e.r) < energyTolerance_m) return Found(e);
    // Ends a rounding apart: the residual jumps there and no closer level exists.
    if (y == inner.y || y == outer.y) return Found(e);
    if (e.r < 0.0) {
      inner = e;
      if (lastMoved == -1 && std::isfinite(outer.r)) outer.r /= 2.0;
      lastMoved = -1;
    } else {
      outer = e;
      if (lastMoved == 1) inner.r /= 2.0;
      lastMoved = 1;
    }
  }
  return CapReached();
}

}  // namespace orvandel::profile
