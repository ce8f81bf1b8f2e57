// How sure a reach's profile is: the roughness, flood-plain roughness, discharge, start depth and
// grain diameter each multiplied by a factor drawn from its stated distribution, by Latin
// hypercube sampling, every sample a profile of a copy of the reach by the window's own
// procedures; then for each section the 5th, 50th and 95th percentiles of the water level and
// of the scour depth, the share of samples over the banks, and which input moves the level most.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/profile/discharge_profiles.h"
#include "core/profile/sampling.h"

namespace orvandel::profile {

enum class UncertainInput : std::uint8_t {
  Roughness,
  FloodRoughness,
  Discharge,
  StartDepth,
  GrainDiameter
};

// Threads a study starts at most, whatever is asked: the results do not depend on their number,
// and a request for thousands would only spend the system's threads.
constexpr int maxSampleThreads = 256;

struct UncertainFactor {
  UncertainInput input = UncertainInput::Roughness;
  Distribution distribution;  // of the factor on the reach's own value
};

struct UncertaintyInput {
  const ProfileState* reach = nullptr;  // the prepared reach, never changed
  DischargeProfileRequest nominal;      // the run every sample varies
  std::vector<UncertainFactor> factors;
  int samples = 0;
  std::uint64_t seed = 0;
  int threads = 1;  // threads that share the samples; the results do not depend on it
};

// One sample's profile: the levels and scour depths it reached, or where it stopped.
struct SampleOutcome {
  DischargeProfileResult result;
  std::array<double, sectionSlots> level{};
  std::array<double, sectionSlots> scour{};
  std::array<bool, sectionSlots> scoured{};
  bool Refused() const { return result.stop != DischargeStop::None; }
};

// The factors of every sample, sample by sample (sample i, factor d at i * factors + d).
std::vector<double> SampleFactors(const UncertaintyInput& input);

// The profile of one set of factors (in the order of input.factors).
SampleOutcome RunSample(const UncertaintyInput& input, const double* factors);

// Samples begin to end - 1 of `values` into out[begin..end), shared among input.threads plain
// threads joined before it returns; each sample's result is the same whatever thread ran it.
void RunSamples(const UncertaintyInput& input, const std::vector<double>& values, int begin,
                int end, std::vector<SampleOutcome>& out);

struct SectionBand {
  int section = 0;
  int count = 0;                           // samples that reached it
  double p05 = 0.0, p50 = 0.0, p95 = 0.0;  // water level, m
  bool scour = false;                      // the samples computed scour here
  double ys05 = 0.0, ys50 = 0.0, ys95 = 0.0;
  double overtopShare = 0.0;  // share of the samples that reached it with a level over the banks
};

// The level each input moves on its own from its 5th to its 95th percentile, the others at
// their medians: the largest shift over the sections, m; NaN when either run stopped.
struct Influence {
  UncertainInput input = UncertainInput::Roughness;
  double levelShift_m = 0.0;
};

struct UncertaintyResult {
  std::vector<SectionBand> bands;  // sections 1 to the downstream one
  int samples = 0;
  int refused = 0;        // samples whose profile stopped, left out of the bands
  int firstRefused = -1;  // the first of them, for its reason
  DischargeProfileResult firstRefusal;
  std::vector<Influence> ranking;  // largest shift first
};

// The bands of the samples run, the refused counted, and the one-at-a-time ranking.
UncertaintyResult Summarise(const UncertaintyInput& input, const std::vector<SampleOutcome>& out);

// Everything at once: SampleFactors, RunSamples over all, Summarise.
UncertaintyResult RunUncertainty(const UncertaintyInput& input);

}  // namespace orvandel::profile
