#include "core/prismatic/flood_plain.h"

#include <algorithm>
#include <cmath>

#include "common/physical_constants.h"

namespace orvandel::prismatic {
namespace {

using common::gravity_mps2;
constexpr double overbankStep_m = 0.0025;

bool IsPositive(double v) {
  return std::isfinite(v) && v > 0.0;
}

}  // namespace

bool FloodPlainIsUsable(const FloodPlain& plain) {
  const double Tb = plain.bankfull.bankfullTopWidth;
  return plain.bankfull.status == Status::Ok && IsPositive(plain.n) && IsPositive(plain.S) &&
         IsPositive(plain.floodRoughness) && std::isfinite(plain.floodWidth) &&
         plain.floodWidth > Tb;
}

// The bank-full top width is held in single precision and widened back to double here.
CompositeDischarge Qdesbord2(const FloodPlain& plain, double overDepth) {
  const double d = overDepth;
  const double Tb = plain.bankfull.bankfullTopWidth;
  const double stripWidth = plain.floodWidth - Tb;
  CompositeDischarge c;
  c.overDepth = d;
  c.mainArea = plain.bankfull.bankfullArea + d * (Tb + d);
  c.floodArea = stripWidth * d;
  c.mainDischarge = std::pow(c.mainArea, 5.0 / 3.0) * std::sqrt(plain.S) / plain.n /
                    std::pow(plain.bankfull.bankfullPerimeter, 2.0 / 3.0);
  const double floodDischarge = std::pow(c.floodArea, 5.0 / 3.0) * std::sqrt(plain.S) /
                                plain.floodRoughness /
                                std::pow(stripWidth + 2.0 * d * std::sqrt(2.0), 2.0 / 3.0);
  c.compositeDischarge = c.mainDischarge + floodDischarge;
  return c;
}

// The march starts from the bank-full capacity at d = 0 and evaluates after each step, so the
// depth reported is the first step whose composite discharge is at least Q; that discharge may
// exceed Q by up to one step's worth.
OverbankResult Qdesbord(const FloodPlain& plain, double Q, int maxSteps) {
  OverbankResult r;
  if (!FloodPlainIsUsable(plain) || !IsPositive(Q)) {
    r.status = Status::InvalidInput;
    return r;
  }
  r.flow.compositeDischarge = plain.bankfull.bankfullCapacity;
  double d = 0.0;
  while (r.flow.compositeDischarge < Q) {
    if (r.steps >= maxSteps) {
      r.status = Status::NoConvergence;
      return r;
    }
    d = d + overbankStep_m;
    r.flow = Qdesbord2(plain, d);
    ++r.steps;
  }
  return r;
}

// The main channel never carries more than the whole discharge; the flood plain takes the rest.
CompositeColumns SplitComposite(const FloodPlain& plain, const CompositeDischarge& flow, double Q) {
  const double d = flow.overDepth;
  const double Tb = plain.bankfull.bankfullTopWidth;
  const double Ab = plain.bankfull.bankfullArea;
  CompositeColumns c;
  c.mainDischarge = std::min(flow.mainDischarge, Q);
  c.floodDischarge = Q - c.mainDischarge;
  c.sectionVelocity = Q / (flow.mainArea + flow.floodArea);
  c.mainVelocity = c.mainDischarge / flow.mainArea;
  c.floodVelocity = c.floodDischarge / flow.floodArea;
  c.sectionTopWidth = plain.floodWidth + 2.0 * d;
  c.mainTopWidth = Tb + 2.0 * d;
  c.floodTopWidth = c.sectionTopWidth - c.mainTopWidth;
  c.mainFroude = c.mainVelocity / std::sqrt(gravity_mps2 * flow.mainArea / c.mainTopWidth);
  c.bankfullFroude = (Q / Ab) / std::sqrt(gravity_mps2 * Ab / Tb);
  return c;
}

}  // namespace orvandel::prismatic
