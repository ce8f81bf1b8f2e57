#include "core/profile/reach_uncertainty.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

#include "core/natural/section_input.h"

namespace orvandel::profile {
namespace {

void Apply(DataFactors& data, UncertainInput input, double factor) {
  switch (input) {
    case UncertainInput::Roughness:
      data.roughness *= factor;
      break;
    case UncertainInput::FloodRoughness:
      data.floodRoughness *= factor;
      break;
    case UncertainInput::Discharge:
      data.discharge *= factor;
      break;
    case UncertainInput::StartDepth:
      data.startDepth *= factor;
      break;
    case UncertainInput::GrainDiameter:
      data.grainDiameter *= factor;
      break;
  }
}

}  // namespace

std::vector<double> SampleFactors(const UncertaintyInput& input) {
  const int dimensions = static_cast<int>(input.factors.size());
  std::vector<double> values = LatinHypercube(input.samples, dimensions, input.seed);
  for (int i = 0; i < input.samples; ++i) {
    for (int d = 0; d < dimensions; ++d) {
      double& value = values[static_cast<std::size_t>(i) * dimensions + d];
      value = Quantile(input.factors[d].distribution, value);
    }
  }
  return values;
}

SampleOutcome RunSample(const UncertaintyInput& input, const double* factors) {
  DischargeProfileRequest request = input.nominal;
  for (std::size_t d = 0; d < input.factors.size(); ++d)
    Apply(request.factors, input.factors[d].input, factors[d]);
  auto state = std::make_unique<ProfileState>(*input.reach);
  SampleOutcome outcome;
  outcome.result = ProfileForDischarge(*state, request);
  for (int k = 1; k <= outcome.result.lastSection; ++k) {
    outcome.level[k] =
        state->levelComputed[k] ? state->profileLevel[k] : std::numeric_limits<double>::quiet_NaN();
    outcome.scoured[k] = state->scourComputed[k];
    outcome.scour[k] = state->scourDepth[k];
  }
  return outcome;
}

void RunSamples(const UncertaintyInput& input, const std::vector<double>& values, int begin,
                int end, std::vector<SampleOutcome>& out) {
  const std::size_t dimensions = input.factors.size();
  const int count = std::max(0, end - begin);
  const int threads = std::clamp(input.threads, 1, std::clamp(count, 1, maxSampleThreads));
  const auto work = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      out[i] = RunSample(input, values.data() + static_cast<std::size_t>(i) * dimensions);
  };
  if (threads == 1) {
    work(begin, end);
    return;
  }
  // A thread the system refuses (too many asked for, or its limit reached) leaves its share,
  // and every share after it, to the calling thread: each sample's result is the same.
  std::vector<std::thread> pool;
  int started = 0;
  for (; started < threads; ++started) {
    const int from = begin + static_cast<int>(static_cast<long>(count) * started / threads);
    const int to = begin + static_cast<int>(static_cast<long>(count) * (started + 1) / threads);
    try {
      pool.emplace_back(work, from, to);
    } catch (const std::system_error&) {
      break;
    }
  }
  work(begin + static_cast<int>(static_cast<long>(count) * started / threads), end);
  for (std::thread& thread : pool) thread.join();
}

UncertaintyResult Summarise(const UncertaintyInput& input, const std::vector<SampleOutcome>& out) {
  UncertaintyResult result;
  result.samples = static_cast<int>(out.size());
  for (int i = 0; i < result.samples; ++i) {
    if (!out[i].Refused()) continue;
    if (result.refused++ == 0) {
      result.firstRefused = i;
      result.firstRefusal = out[i].result;
    }
  }
  const int last = natural::SectionSlot(input.reach->sectionCount).slot;
  for (int k = 1; k <= last && k < sectionSlots; ++k) {
    SectionBand band;
    band.section = k;
    std::vector<double> levels;
    std::vector<double> scours;
    int over = 0;
    const double bank = input.reach->sections[k].bankfullElevation;
    for (const SampleOutcome& sample : out) {
      if (sample.Refused() || !std::isfinite(sample.level[k])) continue;
      levels.push_back(sample.level[k]);
      if (sample.level[k] > bank) ++over;
      if (sample.scoured[k]) scours.push_back(sample.scour[k]);
    }
    std::sort(levels.begin(), levels.end());
    std::sort(scours.begin(), scours.end());
    band.count = static_cast<int>(levels.size());
    band.p05 = Percentile(levels, 5.0);
    band.p50 = Percentile(levels, 50.0);
    band.p95 = Percentile(levels, 95.0);
    band.overtopShare = levels.empty() ? 0.0 : static_cast<double>(over) / levels.size();
    band.scour = !scours.empty();
    if (band.scour) {
      band.ys05 = Percentile(scours, 5.0);
      band.ys50 = Percentile(scours, 50.0);
      band.ys95 = Percentile(scours, 95.0);
    }
    result.bands.push_back(band);
  }

  // One at a time: each input at its 5th and 95th percentiles, the others at their medians.
  const std::size_t dimensions = input.factors.size();
  std::vector<double> medians(dimensions);
  for (std::size_t d = 0; d < dimensions; ++d)
    medians[d] = Quantile(input.factors[d].distribution, 0.5);
  for (std::size_t d = 0; d < dimensions; ++d) {
    std::vector<double> low = medians;
    std::vector<double> high = medians;
    low[d] = Quantile(input.factors[d].distribution, 0.05);
    high[d] = Quantile(input.factors[d].distribution, 0.95);
    const SampleOutcome a = RunSample(input, low.data());
    const SampleOutcome b = RunSample(input, high.data());
    double shift = 0.0;
    if (a.Refused() || b.Refused()) {
      shift = std::numeric_limits<double>::quiet_NaN();
    } else {
      for (int k = 1; k <= last && k < sectionSlots; ++k) {
        if (std::isfinite(a.level[k]) && std::isfinite(b.level[k]))
          shift = std::max(shift, std::abs(b.level[k] - a.level[k]));
      }
    }
    result.ranking.push_back({input.factors[d].input, shift});
  }
  std::stable_sort(result.ranking.begin(), result.ranking.end(),
                   [](const Influence& x, const Influence& y) {
                     // An input whose extreme runs stopped goes last.
                     if (std::isnan(x.levelShift_m)) return false;
                     if (std::isnan(y.levelShift_m)) return true;
                     return x.levelShift_m > y.levelShift_m;
                   });
  return result;
}

UncertaintyResult RunUncertainty(const UncertaintyInput& input) {
  const std::vector<double> values = SampleFactors(input);
  std::vector<SampleOutcome> out(input.samples);
  RunSamples(input, values, 0, input.samples, out);
  return Summarise(input, out);
}

}  // namespace orvandel::profile
