// The energy balance of one reach between two real sections, and the level of the unknown one:
// WS2 + a2 V2^2/2g = WS1 + a1 V1^2/2g + he, section 2 upstream and 1 downstream, with
// he = L Sf + C |a2 V2^2/2g - a1 V1^2/2g|, Sf = ((Q1 + Q2) / (K1 + K2))^2, and C the contraction
// coefficient where the velocity head grows in the direction of flow, the expansion one where it
// falls.
#pragma once

#include "core/profile/conveyance.h"

namespace orvandel::profile {

// Residual of the energy equation at which the level of a section is accepted, m: a looser stop
// adds up over the reaches of a long profile.
constexpr double energyTolerance_m = 0.00001;
// Passes of the bracketed secant search and of the widening of its bracket: the bracket of a
// physical reach is found in a few widenings and the root in under 20 secant steps.
constexpr int energyPasses = 100;

struct LossCoefficients {
  double contraction = 0.1;
  double expansion = 0.3;
};

// A section at a depth: the quantities of the energy and momentum balances.
struct BalancePoint {
  bool ok = false;
  double y = 0.0;             // depth above the bed, m
  double level = 0.0;         // water surface, m
  double velocityHead = 0.0;  // alpha V^2 / 2g, m
  double energyLevel = 0.0;   // level + velocityHead, m
  double V = 0.0;             // mean velocity Q / A, m/s
  double froude = 0.0;        // sqrt(alpha Q^2 T / (g A^3))
  double K = 0.0;             // conveyance, m3/s
  double A = 0.0;             // flow area, m2
  double beta = 1.0;          // momentum coefficient
};

BalancePoint PointAt(const StepSection& section, double bedElevation, double y);

// Specific force beta Q^2 / (g A) + the first moment of the area about the surface, m3.
double SpecificForce(const StepSection& section, const BalancePoint& point);

// he between an upstream and a downstream point L metres apart.
double HeadLoss(const BalancePoint& upstream, const BalancePoint& downstream,
                const StepSection& upstreamSection, const StepSection& downstreamSection, double L,
                const LossCoefficients& coefficients);

enum class RootSide {
  Subcritical,    // the unknown section is upstream, its depth at or above critical
  Supercritical,  // the unknown section is downstream, its depth at or below critical
};

// One reach to solve: the known section's point, the unknown section, and the side of critical
// depth its root must lie on.
struct ReachBalance {
  const StepSection* known = nullptr;
  BalancePoint knownPoint;
  const StepSection* unknown = nullptr;
  double unknownBed = 0.0;
  double unknownCritical = 0.0;  // yc of the unknown section, m
  double length = 0.0;           // m
  RootSide side = RootSide::Subcritical;
  LossCoefficients coefficients;
};

struct BalanceResult {
  bool capReached = false;
  bool noRoot = false;  // no root on the asked side: the point is at critical depth
  BalancePoint point;
  double loss = 0.0;      // he of the reach at the point, m
  double residual = 0.0;  // of the energy equation at the point, m
};

// The unknown section's depth by a bracketed secant search (Illinois rule) from its critical
// depth outwards, until the residual is below energyTolerance_m.
BalanceResult SolveReach(const ReachBalance& reach);

}  // namespace orvandel::profile
