// Latin hypercube sampling of uncertain inputs: the distributions an engineer states for them,
// their quantiles, and the seeded strata, the same numbers on every machine for one seed.
#pragma once

#include <cstdint>
#include <vector>

namespace orvandel::profile {

enum class DistributionKind : std::uint8_t { Uniform, Triangular, Lognormal };

// Uniform on [low, high]; triangular on [low, high] with its mode; lognormal by its median (low)
// and its 95th percentile (high).
struct Distribution {
  DistributionKind kind = DistributionKind::Uniform;
  double low = 1.0;
  double mode = 1.0;
  double high = 1.0;
};

// Whether the figures make a distribution: low <= high (and low <= mode <= high); a lognormal
// median above 0 with its 95th percentile not below it. A distribution of one value is valid.
bool IsValid(const Distribution& distribution);

// The value below which a share u (0 < u < 1) of the distribution lies.
double Quantile(const Distribution& distribution, double u);

// The standard normal quantile, to full double precision.
double StandardNormalQuantile(double u);

// `samples` points of the unit hypercube of `dimensions` sides, row by row (sample i, input d
// at i * dimensions + d): each input's range cut into `samples` equal strata, one point in each,
// the strata of the inputs paired by seeded permutations. Every value lies strictly within (0, 1).
std::vector<double> LatinHypercube(int samples, int dimensions, std::uint64_t seed);

// The p-th percentile (0 to 100) of values sorted ascending, interpolated linearly between the
// ordered values; NaN for none.
double Percentile(const std::vector<double>& sorted, double p);

}  // namespace orvandel::profile
