// The conversion of dense surveys (cuts from a terrain model) to 15-row tables: a parabolic bed, a
// channel with a berm and a bed with an island, surveyed at 400, 2,000 and 5,000 points; each
// against the 100 ms a user does not notice (`target_ms`), with the levels and the largest area
// error of the table chosen (`error_pct`).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/natural/survey.h"

namespace {

using namespace orvandel::natural;

template <typename Ground>
std::vector<SurveyPoint> Sampled(Ground g, double x0, double x1, int points) {
  std::vector<SurveyPoint> survey;
  for (int i = 0; i < points; ++i) {
    const double x = x0 + (x1 - x0) * i / (points - 1);
    survey.push_back({x, g(x)});
  }
  return survey;
}

std::vector<SurveyPoint> Shape(int shape, int points) {
  switch (shape) {
    case 0:  // parabolic bed 3 m deep
      return Sampled([](double x) { return 100.0 + 3.0 * (x / 30.0) * (x / 30.0); }, -30.0, 30.5,
                     points);
    case 1:  // parabolic channel, a berm sloping from 102.6 to 103 m, a steep bank
      return Sampled(
          [](double x) {
            if (x < 10.0) return 100.0 + 2.6 * (x / 10.0) * (x / 10.0);
            if (x < 30.0) return 102.6 + 0.4 * (x - 10.0) / 20.0;
            return 103.0 + 3.0 * ((x - 30.0) / 8.0) * ((x - 30.0) / 8.0);
          },
          -12.0, 38.3, points);
    default:  // wide bed with an island off its axis
      return Sampled(
          [](double x) {
            const double bed = 100.0 + 5.0 * (x / 40.0) * (x / 40.0);
            return bed + 3.0 * std::exp(-((x - 12.0) / 4.0) * ((x - 12.0) / 4.0));
          },
          -40.0, 40.3, points);
  }
}

void BM_SurveyToSection(benchmark::State& state) {
  const std::vector<SurveyPoint> survey =
      Shape(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SurveyTable table;
  for (auto _ : state) {
    table = SurveyToSection(survey);
    benchmark::DoNotOptimize(table);
  }
  state.counters["levels"] = table.levelCount;
  state.counters["error_pct"] = table.maxAreaError * 100.0;
  state.counters["target_ms"] = 100.0;
}
BENCHMARK(BM_SurveyToSection)
    ->ArgNames({"shape", "points"})
    ->ArgsProduct({{0, 1, 2}, {400, 2000, 5000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
