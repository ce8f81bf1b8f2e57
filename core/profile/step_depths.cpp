#include "core/profile/step_depths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/profile/constants.h"

namespace orvandel::profile {
namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();
// Samples of the specific energy per sweep: the first only bounds the least energy; at a berm two
// minima lie apart by the height of a row at least, which the second sweep (up to about 1.5 yc)
// resolves to a few hundredths of yc.
constexpr int boundSamples = 32;
constexpr int energySamples = 64;
// Golden-section passes: 0.618^50 shrinks the bracket of two samples to 1e-11 of it, below the
// flatness of the energy curve at its minimum, which fixes yc only to about 1e-8 of itself.
constexpr int goldenPasses = 50;
// Doubling and bisection passes of the normal depth: 200 halvings pass the 52 bits of a double
// many times over, 80 doublings pass any river's depth from a micrometre.
constexpr int bisectionPasses = 200;
constexpr int doublingPasses = 80;

struct Minimum {
  double y = 0.0;
  double E = infinite;
};

Minimum GoldenSection(const StepSection& section, double a, double b) {
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  double Ec = SpecificEnergy(section, c);
  double Ed = SpecificEnergy(section, d);
  for (int pass = 0; pass < goldenPasses && b - a > 0.0; ++pass) {
    if (Ec <= Ed) {
      b = d;
      d = c;
      Ed = Ec;
      c = b - ratio * (b - a);
      Ec = SpecificEnergy(section, c);
    } else {
      a = c;
      c = d;
      Ec = Ed;
      d = a + ratio * (b - a);
      Ed = SpecificEnergy(section, d);
    }
  }
  return Ec <= Ed ? Minimum{c, Ec} : Minimum{d, Ed};
}

// Local minima of the energy sampled on (0, top]; the least of them first.
std::vector<Minimum> SampledMinima(const StepSection& section, double top, int samples) {
  std::vector<double> E(samples + 2, infinite);
  const double step = top / samples;
  for (int i = 1; i <= samples + 1; ++i) E[i] = SpecificEnergy(section, step * i);
  std::vector<Minimum> minima;
  for (int i = 1; i <= samples; ++i) {
    if (E[i] < E[i - 1] && E[i] <= E[i + 1]) {
      minima.push_back(GoldenSection(section, step * (i - 1), step * (i + 1)));
    }
  }
  return minima;
}

}  // namespace

double SpecificEnergy(const StepSection& section, double y) {
  const Conveyance c = ConveyanceAt(section, y);
  if (!c.ok) return infinite;
  const double V = section.Q / c.A;
  return y + c.alpha * V * V / twiceGravity_mps2;
}

CriticalDepthResult CriticalDepthByEnergy(const StepSection& section) {
  const double h = section.table->bankfullHeight;
  double top = SpecificEnergy(section, h > 0.0 ? h : 1.0);
  int counted = 0;
  for (int sweep = 0; sweep < 2; ++sweep) {
    if (!std::isfinite(top) || !(top > 0.0)) return {};
    const std::vector<Minimum> minima =
        SampledMinima(section, top, sweep == 0 ? boundSamples : energySamples);
    if (minima.empty()) return {};
    // A minimum of higher energy may lie above the second sweep's reach: the count keeps both.
    counted = std::max(counted, int(minima.size()));
    Minimum least = minima.front();
    for (const Minimum& m : minima)
      if (m.E < least.E) least = m;
    if (sweep == 1) return {.found = true, .yc = least.y, .Ec = least.E, .minima = counted};
    top = least.E;
  }
  return {};
}

NormalDepthResult NormalDepthByConveyance(const StepSection& section) {
  const double target = section.Q / std::sqrt(section.table->slope);
  const auto carries = [&](double y) {
    const Conveyance c = ConveyanceAt(section, y);
    return c.ok && c.K >= target;
  };
  double high = section.table->bankfullHeight > 0.0 ? section.table->bankfullHeight : 1.0;
  int doublings = 0;
  while (!carries(high)) {
    if (++doublings > doublingPasses || !std::isfinite(high)) return {};
    high *= 2.0;
  }
  double low = 0.0;
  for (int pass = 0; pass < bisectionPasses; ++pass) {
    const double mid = low + (high - low) / 2.0;
    if (mid <= low || mid >= high) break;
    (carries(mid) ? high : low) = mid;
  }
  return {.found = true, .yn = high};
}

}  // namespace orvandel::profile
