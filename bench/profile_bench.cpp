#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "core/natural/critical_depth.h"
#include "core/natural/qful.h"
#include "core/natural/uniform_flow.h"
#include "core/profile/general_scour.h"
#include "core/profile/march.h"
#include "core/profile/section_preparation.h"
#include "core/profile/standard_step.h"

namespace {

using orvandel::profile::ProfileState;

// A 10 km reach of 50 trapezoidal sections of 15 rows (5 m bed, walls 1.5:1, rows every 0.25 m,
// 3.5 m deep), 200 m apart on a slope of 0.0005, carrying 12 m3/s with n = 0.025, backed up to
// 3.2 m at its downstream end: an M1 curve over every reach.
std::unique_ptr<ProfileState> FiftySectionReach() {
  namespace natural = orvandel::natural;
  auto state = std::make_unique<ProfileState>();
  constexpr double n = 0.025;
  constexpr double Q = 12.0;
  constexpr double slope = 0.0005;
  constexpr double spacing_m = 200.0;
  state->roughness = n;
  state->sectionCount = 50;
  for (int k = 1; k <= 50; ++k) {
    natural::NaturalSection& section = state->sections[k];
    section.rowCount = 15;
    section.slope = slope;
    const double bed = 100.0 - slope * spacing_m * (k - 1);
    for (int i = 1; i <= 15; ++i) {
      section.elevation[i] = bed + 0.25 * (i - 1);
      section.width[i] = 5.0 + 3.0 * 0.25 * (i - 1);
    }
    natural::Qful(section, n);
    state->sectionDischarge[k] = Q;
    state->sectionDepth[k] = natural::DepthForDischarge(section, Q).y;
    state->sectionCriticalDepth[k] = natural::Critica(section, Q).yc;
    state->reachLength[k] = k == 1 ? 0.0 : spacing_m;
  }
  state->profileDepth[50] = 3.2;
  return state;
}

void BM_MarchFiftySections(benchmark::State& run) {
  const std::unique_ptr<ProfileState> state = FiftySectionReach();
  for (auto _ : run) {
    const orvandel::profile::MarchResult result = orvandel::profile::March(*state);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(state->profileDepth[0]);
  }
  if (orvandel::profile::March(*state).status != orvandel::profile::Status::Ok) {
    run.SkipWithError("the reach did not march through");
  }
}
BENCHMARK(BM_MarchFiftySections);

// A river reach of 15 natural sections of 15 rows each (a 4 m bed widening to 40 m over 6 m, the
// banks spreading faster near the top), 250 m apart on a slope of 0.001, carrying 80 m3/s with
// n = 0.035: every "(Y?)" press as the profile windows make it, then the run from 4.5 m at the
// downstream end, as one engineer's reach is computed end to end.
void BM_PrepareAndProfileFifteenSections(benchmark::State& run) {
  namespace profile = orvandel::profile;
  constexpr int sections = 15;
  constexpr double spacing_m = 250.0;
  std::array<profile::SectionReading, sections + 1> readings{};
  for (int k = 1; k <= sections; ++k) {
    profile::SectionReading& reading = readings[k];
    reading.sectionCount = sections;
    reading.sectionNumber = k;
    const double bed = 200.0 - 0.001 * spacing_m * (k - 1);
    for (int i = 1; i <= 15; ++i) {
      const double height = 6.0 * (i - 1) / 14.0;
      reading.table.elevation[i] = bed + height;
      reading.table.width[i] = 4.0 + 36.0 * (height / 6.0) * (height / 6.0) + 2.0 * height;
    }
    reading.table.roughness = 0.035;
    reading.table.slope = 0.001;
  }
  const orvandel::natural::FloodPlain plain{120.0, 0.06};
  auto state = std::make_unique<ProfileState>();
  bool prepared = true;
  for (auto _ : run) {
    for (int k = 1; k <= sections; ++k) {
      const profile::PreparationResult press =
          profile::PrepareSection(*state, readings[k], 80.0, plain);
      prepared = prepared && press.status == orvandel::natural::Status::Ok && press.criticalKnown;
      benchmark::DoNotOptimize(press);
    }
    for (int k = 2; k <= sections; ++k) state->reachLength[k] = spacing_m;
    state->profileDepth[sections] = 4.5;
    const profile::MarchResult result = profile::March(*state);
    benchmark::DoNotOptimize(result);
  }
  if (!prepared || profile::March(*state).status != profile::Status::Ok) {
    run.SkipWithError("the reach was not prepared or did not march through");
  }
}
BENCHMARK(BM_PrepareAndProfileFifteenSections);

// A natural reach of 50 river sections of 15 rows (a 4 m bed widening to 40 m over 6 m, each
// section scaled by up to 20 % and its bed raised or lowered by up to 0.3 m), 200 m apart on a
// slope of 0.001, carrying 80 m3/s with n = 0.035 beside a flood plain 120 m wide, prepared by
// the windows' "(Y?)" press and backed up to 4.5 m at its downstream end: the direct step and
// the standard step over the same sections.
struct NaturalReach {
  std::unique_ptr<ProfileState> state = std::make_unique<ProfileState>();
  orvandel::profile::StandardStepInput input;
};

std::unique_ptr<NaturalReach> FiftyNaturalSections() {
  namespace profile = orvandel::profile;
  constexpr int sections = 50;
  constexpr double spacing_m = 200.0;
  auto reach = std::make_unique<NaturalReach>();
  for (int k = 1; k <= sections; ++k) {
    profile::SectionReading reading;
    reading.sectionCount = sections;
    reading.sectionNumber = k;
    const double scale = 1.0 + 0.2 * std::sin(0.7 * k);
    const double bed = 300.0 - 0.001 * spacing_m * (k - 1) + 0.3 * std::sin(1.3 * k);
    for (int i = 1; i <= 15; ++i) {
      const double height = 6.0 * (i - 1) / 14.0;
      reading.table.elevation[i] = bed + height;
      reading.table.width[i] =
          scale * (4.0 + 36.0 * (height / 6.0) * (height / 6.0) + 2.0 * height);
    }
    reading.table.roughness = 0.035;
    reading.table.slope = 0.001;
    profile::PrepareSection(*reach->state, reading, 80.0, {120.0, 0.06});
    reach->state->reachLength[k] = k == 1 ? 0.0 : spacing_m;
    reach->input.abscissa[k] = spacing_m * (k - 1);
  }
  reach->state->profileDepth[sections] = 4.5;
  reach->input.state = reach->state.get();
  reach->input.downstream = {profile::BoundaryKind::Depth, 4.5};
  return reach;
}

void BM_DirectStepFiftyNaturalSections(benchmark::State& run) {
  const std::unique_ptr<NaturalReach> reach = FiftyNaturalSections();
  for (auto _ : run) {
    const orvandel::profile::MarchResult result = orvandel::profile::March(*reach->state);
    benchmark::DoNotOptimize(result);
  }
  reach->state->profileDepth[50] = 4.5;
  if (orvandel::profile::March(*reach->state).status != orvandel::profile::Status::Ok) {
    run.SkipWithError("the reach did not march through");
  }
}
BENCHMARK(BM_DirectStepFiftyNaturalSections);

void BM_StandardStepFiftyNaturalSections(benchmark::State& run) {
  namespace profile = orvandel::profile;
  const std::unique_ptr<NaturalReach> reach = FiftyNaturalSections();
  reach->input.regime = static_cast<profile::FlowRegime>(run.range(0));
  for (auto _ : run) {
    const profile::StandardStepResult result = profile::StandardStep(reach->input);
    benchmark::DoNotOptimize(result);
  }
  if (profile::StandardStep(reach->input).status != profile::StandardStepStatus::Ok) {
    run.SkipWithError("the standard step did not run through");
  }
}
// 0: subcritical, 2: mixed (both profiles and the specific force at every section).
BENCHMARK(BM_StandardStepFiftyNaturalSections)->Arg(0)->Arg(2);

void BM_ScourOfASection(benchmark::State& run) {
  ProfileState state;
  state.curStation = 1;
  state.roughness = 0.035;
  state.sectionVelocity[1] = 1.5;
  state.flowArea[1] = 20.0;
  state.wettedPerimeter = 15.0;
  state.profileDepth[1] = 2.0;
  for (auto _ : run) {
    orvandel::profile::PrepareScour(state, 10.0);
    orvandel::profile::FrictionSlope(state);
    orvandel::profile::Socavacion(state);
    benchmark::DoNotOptimize(state.scourDepth[1]);
  }
}
BENCHMARK(BM_ScourOfASection);

}  // namespace
