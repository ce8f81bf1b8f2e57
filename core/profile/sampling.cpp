#include "core/profile/sampling.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace orvandel::profile {
namespace {

// SplitMix64: a 64-bit generator whose sequence for a seed is fixed by its arithmetic alone, so
// that a study is repeated exactly on any machine and library.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A share strictly within (0, 1): the 53 upper bits and half a unit.
  double Open01() { return (static_cast<double>(Next() >> 11) + 0.5) * 0x1.0p-53; }
  // A whole number from 0 to bound - 1, without the bias of a plain remainder.
  std::uint64_t Below(std::uint64_t bound) {
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t value = Next();
    while (value >= limit) value = Next();
    return value % bound;
  }

 private:
  std::uint64_t state_;
};

constexpr double z95 = 1.6448536269514722;  // standard normal quantile of 0.95

}  // namespace

bool IsValid(const Distribution& d) {
  const bool finite = std::isfinite(d.low) && std::isfinite(d.mode) && std::isfinite(d.high);
  if (!finite) return false;
  switch (d.kind) {
    case DistributionKind::Uniform:
      return d.low <= d.high;
    case DistributionKind::Triangular:
      return d.low <= d.mode && d.mode <= d.high;
    case DistributionKind::Lognormal:
      return d.low > 0.0 && d.high >= d.low;
  }
  return false;
}

// Acklam's rational approximation (relative error below 1.2e-9), then one Halley step on the
// error function, which brings it to the precision of a double.
double StandardNormalQuantile(double u) {
  static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                 -2.759285104469687e+02, 1.383577518672690e+02,
                                 -3.066479806614716e+01, 2.506628277459239e+00};
  static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                 -1.556989798598866e+02, 6.680131188771972e+01,
                                 -1.328068155288572e+01};
  static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                 -2.400758277161838e+00, -2.549732539343734e+00,
                                 4.374664141464968e+00,  2.938163982698783e+00};
  static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                 2.445134137142996e+00, 3.754408661907416e+00};
  constexpr double low = 0.02425;
  double x = 0.0;
  if (u < low) {
    const double q = std::sqrt(-2.0 * std::log(u));
    x = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
  } else if (u <= 1.0 - low) {
    const double q = u - 0.5;
    const double r = q * q;
    x = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
        (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0);
  } else {
    const double q = std::sqrt(-2.0 * std::log(1.0 - u));
    x = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
  }
  const double e = 0.5 * std::erfc(-x / std::sqrt(2.0)) - u;
  const double step = e * std::sqrt(2.0 * 3.14159265358979323846) * std::exp(x * x / 2.0);
  return x - step / (1.0 + x * step / 2.0);
}

double Quantile(const Distribution& d, double u) {
  switch (d.kind) {
    case DistributionKind::Uniform:
      return d.low + u * (d.high - d.low);
    case DistributionKind::Triangular: {
      const double span = d.high - d.low;
      if (span <= 0.0) return d.low;
      const double split = (d.mode - d.low) / span;
      if (u < split) return d.low + std::sqrt(u * span * (d.mode - d.low));
      return d.high - std::sqrt((1.0 - u) * span * (d.high - d.mode));
    }
    case DistributionKind::Lognormal: {
      const double sigma = std::log(d.high / d.low) / z95;
      return d.low * std::exp(sigma * StandardNormalQuantile(u));
    }
  }
  return d.low;
}

std::vector<double> LatinHypercube(int samples, int dimensions, std::uint64_t seed) {
  std::vector<double> points(static_cast<std::size_t>(samples) * dimensions);
  SplitMix64 random(seed);
  std::vector<int> strata(samples);
  for (int d = 0; d < dimensions; ++d) {
    std::iota(strata.begin(), strata.end(), 0);
    for (int i = samples - 1; i > 0; --i) {
      std::swap(strata[i], strata[random.Below(static_cast<std::uint64_t>(i) + 1)]);
    }
    for (int i = 0; i < samples; ++i) {
      points[static_cast<std::size_t>(i) * dimensions + d] =
          (strata[i] + random.Open01()) / samples;
    }
  }
  return points;
}

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return std::numeric_limits<double>::quiet_NaN();
  const double at = p / 100.0 * static_cast<double>(sorted.size() - 1);
  const std::size_t below = static_cast<std::size_t>(std::floor(at));
  if (below + 1 >= sorted.size()) return sorted.back();
  const double share = at - static_cast<double>(below);
  return sorted[below] + share * (sorted[below + 1] - sorted[below]);
}

}  // namespace orvandel::profile
