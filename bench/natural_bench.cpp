// Depth marches on the largest table a section holds: 15 rows spanning 10 m of depth, so that
// every layer is about 0.71 m deep and a march crosses up to some 715 steps of 0.001 m; each
// search over the same heights beside the march it reproduces, and a whole request of the
// natural-section window against its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/natural/critical_depth.h"
#include "core/natural/level_geometry.h"
#include "core/natural/qful.h"
#include "core/natural/section_input.h"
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
  long computed = 0;
  for (auto _ : state) {
    const CriticalResult r = Critica(section, Qc);
    passes = r.passes;
    computed = r.computed;
    benchmark::DoNotOptimize(r);
  }
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["computed"] = static_cast<double>(computed);
}
BENCHMARK(BM_CriticaWholeTopLayer);

// The same depth by the plain march, which evaluates every height it passes.
void BM_MarchCriticaWholeTopLayer(benchmark::State& state) {
  const NaturalSection section = DeepSection();
  const double A = section.levelArea[maxRows - 1];
  const double T = section.width[maxRows - 1];
  const double Qc = 1.001 * A * std::sqrt(9.81 * A / T);
  for (auto _ : state) benchmark::DoNotOptimize(MarchCritica(section, Qc));
}
BENCHMARK(BM_MarchCriticaWholeTopLayer);

// The work of one "Y?" request of the natural-section window on the deep section: the table
// loaded and checked, the normal depth, the critical depth and the figures shown with them.
struct Form5Answer {
  double y = 0.0;
  double yc = 0.0;
};

SectionEntries DeepEntries() {
  const NaturalSection deep = DeepSection();
  SectionEntries entries;
  for (int k = 1; k <= maxRows; ++k) {
    entries.elevation[k] = deep.elevation[k];
    entries.width[k] = deep.width[k];
  }
  entries.roughness = 0.035;
  entries.slope = deep.slope;
  return entries;
}

template <CriticalResult (*critical)(const NaturalSection&, double)>
Form5Answer Form5Request(const SectionEntries& entries, double Q) {
  NaturalSection section;
  double roughness = 0.0;
  LoadSection(entries, section, roughness);
  const DepthForDischargeResult normal = DepthForDischarge(section, Q);
  benchmark::DoNotOptimize(InBankFigures(section, normal.y, Q, normal.A, normal.T));
  return {normal.y, critical(section, Q).yc};
}

// Its floor: the same table loaded and each answer evaluated once, as if both depths were known.
void Form5Floor(const SectionEntries& entries, double Q, const Form5Answer& answer) {
  NaturalSection section;
  double roughness = 0.0;
  LoadSection(entries, section, roughness);
  const DischargeAtDepthResult normal = DischargeAtDepth(section, answer.y);
  benchmark::DoNotOptimize(InBankFigures(section, answer.y, Q, normal.A, normal.T));
  benchmark::DoNotOptimize(GeometryAtDepth(section, answer.yc));
}

// Seconds per call of `work`, the best of five runs of `rounds` calls.
template <typename Work>
double BestSeconds(int rounds, Work work) {
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) work();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count() / rounds);
  }
  return best;
}

// A request at 5, 50 and 100 % of Q lleno against its floor in the same run (`floor_us`,
// `ratio`), and the same request with the critical depth by the plain march (`march_us`).
void BM_Form5Request(benchmark::State& state) {
  const SectionEntries entries = DeepEntries();
  const double Q = DeepSection().bankfullCapacity * static_cast<double>(state.range(0)) / 100.0;
  const Form5Answer answer = Form5Request<Critica>(entries, Q);
  constexpr int rounds = 20000;
  const double floor = BestSeconds(rounds, [&] { Form5Floor(entries, Q, answer); });
  const double march = BestSeconds(
      rounds, [&] { benchmark::DoNotOptimize(Form5Request<MarchCritica>(entries, Q)); });
  const double request =
      BestSeconds(rounds, [&] { benchmark::DoNotOptimize(Form5Request<Critica>(entries, Q)); });
  for (auto _ : state) benchmark::DoNotOptimize(Form5Request<Critica>(entries, Q));
  state.counters["request_us"] = request * 1e6;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["ratio"] = request / floor;
  state.counters["march_us"] = march * 1e6;
}
BENCHMARK(BM_Form5Request)->Arg(5)->Arg(50)->Arg(100);

}  // namespace
