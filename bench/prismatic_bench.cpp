#include <benchmark/benchmark.h>

#include "core/prismatic/prismatic.h"

namespace {

void BM_Placeholder(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(orvandel::prismatic::PrismaticSection{2.0, 1.5});
}
BENCHMARK(BM_Placeholder);

}  // namespace
