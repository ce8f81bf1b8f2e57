// The slowest request each depth march can refuse, run to its pass cap: the time a window takes
// to say that the data are not physical.
#include <benchmark/benchmark.h>

#include "tests/core/worst_refusals.h"

namespace {

const bool registered = [] {
  static const std::vector<orvandel::core_testing::WorstRefusal> refusals =
      orvandel::core_testing::WorstRefusals();
  for (const auto& refusal : refusals) {
    benchmark::RegisterBenchmark(refusal.name, [&refusal](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(refusal.run());
      if (!refusal.run()) state.SkipWithError("not refused at its cap");
    })->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
