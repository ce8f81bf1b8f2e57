// Depth marches on the largest table a section holds: 15 rows spanning 10 m of depth, so that
// every layer is about 0.71 m deep and a march crosses up to some 715 steps of 0.001 m; the
// search over the same heights beside the march it reproduces.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/natural/critical_depth.h"
#include "core/natural/qful.h"
#include "core/natural/uniform_flow.h"

namespace {

using namespace orvandel::natural;

NaturalSection DeepSection() {
  NaturalSection section;
  section.rowCount = maxRows;
  section.slope = 0.0008;
  for (int k = 1; k <= maxRows; ++k) {
    const double height = 10.0 * (k - 1) / (maxRows - 1);
    section.elevation[k] = 250.0 + height;
    section.width[k] = 6.0 + 4.0 * height + 0.3 * height * height;  // banks flattening upwards
  }
  Qful(section, 0.035);
  return section;
}

// Discharges from the first metre to the top of the table; the top layer is the longest march.
void BM_DepthForDischarge(benchmark::State& state) {
  const NaturalSection section = DeepSection();
  const double Q = section.bankfullCapacity * static_cast<double>(state.range(0)) / 100.0;
  long evaluations = 0;
  long computed = 0;
  for (auto _ : state) {
    const DepthForDischargeResult r = DepthForDischarge(section, Q);
    evaluations = r.evaluations;
    computed = r.computed;
    benchmark::DoNotOptimize(r);
  }
  state.counters["evaluations"] = static_cast<double>(evaluations);
  state.counters["computed"] = static_cast<double>(computed);
}
BENCHMARK(BM_DepthForDischarge)->Arg(5)->Arg(50)->Arg(100);

// The same depths by the plain march, which computes every height it passes.
void BM_MarchDepthForDischarge(benchmark::State& state) {
  const NaturalSection section = DeepSection();
  const double Q = section.bankfullCapacity * static_cast<double>(state.range(0)) / 100.0;
  for (auto _ : state) benchmark::DoNotOptimize(MarchDepthForDischarge(section, Q));
}
BENCHMARK(BM_MarchDepthForDischarge)->Arg(5)->Arg(50)->Arg(100);

// A discharge just supercritical at row 14: the critical level lies at the bottom of the top
// layer, and the descending march crosses the whole layer.
void BM_CriticaWholeTopLayer(benchmark::State& state) {
  const NaturalSection section = DeepSection();
  const double A = section.levelArea[maxRows - 1];
  const double T = section.width[maxRows - 1];
  const double Qc = 1.001 * A * std::sqrt(9.81 * A / T);
  long passes = 0;
  for (auto _ : state) {
    const CriticalResult r = Critica(section, Qc);
    passes = r.passes;
    benchmark::DoNotOptimize(r);
  }
  state.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(BM_CriticaWholeTopLayer);

}  // namespace
