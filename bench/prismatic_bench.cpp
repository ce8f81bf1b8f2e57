#include <benchmark/benchmark.h>

#include "core/prismatic/prismatic.h"

namespace {

using orvandel::prismatic::PrismaticSection;

struct Channel {
  PrismaticSection section;
  double n, S, Q;
};

// Trapezoid, rectangle and triangle of the uniform-flow window's worked examples.
const Channel channels[] = {
    {{2.0, 1.5}, 0.015, 0.001, 5.0},
    {{1.5, 0.0}, 0.013, 0.0005, 2.0},
    {{0.0, 1.0}, 0.02, 0.002, 0.8},
};

const char* const channelNames[] = {"trapezoid", "rectangle", "triangle"};

void BM_Normal(benchmark::State& state) {
  const Channel& c = channels[state.range(0)];
  state.SetLabel(channelNames[state.range(0)]);
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvandel::prismatic::Normal(c.section, c.n, c.S, c.Q));
  }
}
BENCHMARK(BM_Normal)->DenseRange(0, 2);

void BM_Critica(benchmark::State& state) {
  const Channel& c = channels[state.range(0)];
  state.SetLabel(channelNames[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(orvandel::prismatic::Critica(c.section, c.Q));
}
BENCHMARK(BM_Critica)->DenseRange(0, 2);

void BM_Normal2(benchmark::State& state) {
  const Channel& c = channels[state.range(0)];
  state.SetLabel(channelNames[state.range(0)]);
  const double yn = orvandel::prismatic::Normal(c.section, c.n, c.S, c.Q).yn;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orvandel::prismatic::Normal2(c.section, c.n, c.S, yn));
  }
}
BENCHMARK(BM_Normal2)->DenseRange(0, 2);

}  // namespace
