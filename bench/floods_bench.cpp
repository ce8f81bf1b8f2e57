// Several discharges and uncertainty samples over a natural reach (the 50 river sections of the
// profile benchmark, or its first 15, a 4 m bed widening to 40 m over 6 m, 200 m apart on a
// slope of 0.001, 80 m3/s, n = 0.035, a flood plain 120 m wide), prepared by the scour window's
// press: one run beside 10 discharges, and one sample beside 1,000 on 4 threads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/profile/discharge_profiles.h"
#include "core/profile/reach_uncertainty.h"
#include "core/profile/section_preparation.h"

namespace {

namespace profile = orvandel::profile;

std::unique_ptr<profile::ProfileState> NaturalReach(int sections) {
  constexpr double spacing_m = 200.0;
  auto state = std::make_unique<profile::ProfileState>();
  for (int k = 1; k <= sections; ++k) {
    profile::SectionRequest press;
    press.reading.sectionCount = sections;
    press.reading.sectionNumber = k;
    const double scale = 1.0 + 0.2 * std::sin(0.7 * k);
    const double bed = 300.0 - 0.001 * spacing_m * (k - 1) + 0.3 * std::sin(1.3 * k);
    for (int i = 1; i <= 15; ++i) {
      const double height = 6.0 * (i - 1) / 14.0;
      press.reading.table.elevation[i] = bed + height;
      press.reading.table.width[i] =
          scale * (4.0 + 36.0 * (height / 6.0) * (height / 6.0) + 2.0 * height);
    }
    press.reading.table.roughness = 0.035;
    press.reading.table.slope = 0.001;
    press.value = 80.0;
    press.plain = {120.0, 0.06};
    press.rules = profile::SectionRules::Reach;
    profile::PrepareSection(*state, press);
    state->sectionAbscissa[k] = spacing_m * (k - 1);
  }
  return state;
}

profile::DischargeProfileRequest Run(double discharge) {
  profile::DischargeProfileRequest request;
  request.value = discharge;
  request.start = profile::StartKind::Depth;
  request.startDepth = 4.5;
  request.rules = profile::SectionRules::Reach;
  request.grainDiameterEntry_mm = 10.0;
  return request;
}

void BM_DischargesOverFiftySections(benchmark::State& run) {
  const auto reach = NaturalReach(50);
  const int discharges = static_cast<int>(run.range(0));
  for (auto _ : run) {
    for (int q = 1; q <= discharges; ++q) {
      profile::ProfileState copy = *reach;
      benchmark::DoNotOptimize(profile::ProfileForDischarge(copy, Run(20.0 * q)));
    }
  }
}
BENCHMARK(BM_DischargesOverFiftySections)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_SamplesOverFifteenSections(benchmark::State& run) {
  const auto reach = NaturalReach(15);
  profile::UncertaintyInput input;
  input.reach = reach.get();
  input.nominal = Run(80.0);
  input.factors = {
      {profile::UncertainInput::Roughness, {profile::DistributionKind::Uniform, 0.8, 1.0, 1.2}},
      {profile::UncertainInput::Discharge, {profile::DistributionKind::Triangular, 0.8, 1.0, 1.3}}};
  input.samples = static_cast<int>(run.range(0));
  input.seed = 27;
  input.threads = static_cast<int>(run.range(1));
  for (auto _ : run) benchmark::DoNotOptimize(profile::RunUncertainty(input));
}
BENCHMARK(BM_SamplesOverFifteenSections)
    ->Args({1, 1})
    ->Args({1000, 1})
    ->Args({1000, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
