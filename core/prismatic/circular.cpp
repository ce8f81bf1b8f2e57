#include "core/prismatic/circular.h"

#include <cmath>

#include "common/physical_constants.h"

namespace orvandel::prismatic {
namespace {

using common::gravity_mps2;
constexpr double pipeStep_m = 0.001;
constexpr double crownOffset_m = 0.005;  // a critical march from the crown starts this far down
constexpr double maximumDepthRatio = 0.94;
constexpr double fullRadiusExponent = 0.66667;

bool IsPositive(double v) {
  return std::isfinite(v) && v > 0.0;
}

}  // namespace

double PipeFroude(double Q, const PipeSection& section) {
  const double V = Q / section.A;
  return V / std::sqrt(gravity_mps2 * section.A / section.T);
}

bool PipeIsValid(const Pipe& pipe) {
  return IsPositive(pipe.D) && IsPositive(pipe.n) && IsPositive(pipe.S);
}

FullPipe Clleno(const Pipe& pipe) {
  FullPipe f;
  if (!PipeIsValid(pipe)) {
    f.status = Status::InvalidInput;
    return f;
  }
  const double Af = pipePi * pipe.D * pipe.D / 4.0;
  const double Rf = pipe.D / 4.0;
  f.fullDischarge = Af * std::pow(Rf, fullRadiusExponent) * std::sqrt(pipe.S) / pipe.n;
  f.fullVelocity = f.fullDischarge / Af;
  return f;
}

// theta is the half-angle of the water surface seen from the centre, measured from the bottom;
// its cosine is 1 - 2y/D. Outside the pipe the sine is held at 0.01 so the angle stays defined.
PipeSection Geometria(const Pipe& pipe, double fullDischarge, double y) {
  const double D = pipe.D;
  const double c = 1.0 - 2.0 * y / D;
  double s2 = 1.0 - c * c;
  if (s2 <= 0.0) s2 = 0.0001;
  const double s = std::sqrt(s2);
  double theta = pipeHalfPi;
  if (c != 0.0) {
    theta = std::atan(s / c);
    if (theta < 0.0) theta = theta + pipePi;
  }
  PipeSection section;
  section.y = y;
  section.A = (D * D / 4.0) * (theta - std::sin(theta) * std::cos(theta));
  section.P = D * theta;
  section.T = D * std::sin(theta);
  if (y == D) {
    section.discharge = fullDischarge;
  } else {
    section.discharge = std::pow(section.A, 5.0 / 3.0) / std::pow(section.P, 2.0 / 3.0) *
                        std::sqrt(pipe.S) / pipe.n;
  }
  return section;
}

FullPipe Maximo(const Pipe& pipe) {
  FullPipe f = Clleno(pipe);
  if (f.status != Status::Ok) return f;
  f.atMaximum = Geometria(pipe, f.fullDischarge, maximumDepthRatio * pipe.D);
  f.maxDischarge = f.atMaximum.discharge;
  return f;
}

// The discharge rises with the depth up to about 0.94 D and falls above it, so a discharge no
// longer reached when the march comes to the crown (a coarse grid against a discharge within
// rounding of the maximum) is taken at the depth of maximum discharge.
DepthSearch Circular(const Pipe& pipe, const FullPipe& full, double Q, int maxSteps) {
  DepthSearch r;
  if (!PipeIsValid(pipe) || full.status != Status::Ok || !IsPositive(Q)) {
    r.status = Status::InvalidInput;
    return r;
  }
  r.workingDepth = pipeStep_m;
  r.section = full.atMaximum;
  if (Q >= full.fullDischarge / 2.0) {
    r.workingDepth = pipe.D / 2.0;
    r.foundDischarge = full.fullDischarge / 2.0;
    // The half-full pipe is taken to carry half the full discharge: that is the answer itself.
    if (Q == r.foundDischarge) {
      r.section = Geometria(pipe, full.fullDischarge, r.workingDepth);
      return r;
    }
  }
  while (r.foundDischarge < Q) {
    if (r.steps >= maxSteps) {
      r.status = Status::NoConvergence;
      return r;
    }
    if (r.workingDepth > pipe.D) {
      r.workingDepth = full.atMaximum.y;
      r.section = full.atMaximum;
      r.foundDischarge = full.maxDischarge;
      r.stoppedAtMaximum = true;
      return r;
    }
    r.section = Geometria(pipe, full.fullDischarge, r.workingDepth);
    r.foundDischarge = r.section.discharge;
    r.workingDepth = r.workingDepth + pipeStep_m;
    ++r.steps;
  }
  return r;
}

// Supercritical flow marches up until the Froude number first falls to 1 or below, then every
// start marches down until it first exceeds 1. The downward march never evaluates at or below
// the invert, where the held sine leaves only a sliver that carries no water: a flow still
// subcritical at the last depth above it has its critical depth within that step, reported as
// the invert itself.
CriticalMarch Criticac(const Pipe& pipe, double fullDischarge, double Q, double startDepth,
                       double startFr, int maxSteps) {
  CriticalMarch r;
  if (!PipeIsValid(pipe) || !IsPositive(Q)) {
    r.status = Status::InvalidInput;
    return r;
  }
  r.workingDepth = startDepth;
  r.Fr = startFr;
  auto step = [&](double direction) {
    const PipeSection s = Geometria(pipe, fullDischarge, r.workingDepth);
    r.Vc = Q / s.A;
    r.Fr = PipeFroude(Q, s);
    r.workingDepth = r.workingDepth + direction * pipeStep_m;
    ++r.steps;
  };
  if (r.Fr > 1.0) {
    r.marchedUp = true;
    while (r.Fr > 1.0) {
      if (r.steps >= maxSteps) {
        r.status = Status::NoConvergence;
        return r;
      }
      step(+1.0);
    }
    r.upDepth = r.workingDepth;
    r.upVc = r.Vc;
  }
  if (r.workingDepth == pipe.D) r.workingDepth = pipe.D - crownOffset_m;
  while (r.Fr <= 1.0) {
    if (r.steps >= maxSteps) {
      r.status = Status::NoConvergence;
      return r;
    }
    if (r.workingDepth <= 0.0) {
      r.workingDepth = 0.0;
      r.stoppedAtInvert = true;
      return r;
    }
    step(-1.0);
  }
  return r;
}

}  // namespace orvandel::prismatic
