// The uncertainty of Form1's normal depth (the trapezoid B = 2 m, z = 1.5, n = 0.015,
// S = 0.001, Q = 5 m3/s): one request of the window beside 1,000 samples, each the window's
// request on a fresh scratch copy, on one thread and on four.
#include <benchmark/benchmark.h>

#include "ui/form1/form1.h"
#include "ui/shared/section_uncertainty.h"

namespace {

namespace ui = orvandel::ui;
namespace profile = orvandel::profile;

void Trapezoid(ui::Form1& window) {
  window.Button("Command1").Click();
  for (const auto& [box, text] : {std::pair{"Text1", "0.015"},
                                  {"Text2", "0.001"},
                                  {"Text3", "2"},
                                  {"Text4", "1.5"},
                                  {"Text8", "5"}})
    window.Box(box).SetText(text);
}

void BM_Form1NormalDepthRequest(benchmark::State& run) {
  ui::Form1 window;
  Trapezoid(window);
  for (auto _ : run) benchmark::DoNotOptimize(window.RequestNormalDepth());
}
BENCHMARK(BM_Form1NormalDepthRequest)->Unit(benchmark::kMicrosecond);

void BM_Form1NormalDepthSamples(benchmark::State& run) {
  ui::Form1 window;
  Trapezoid(window);
  ui::SectionUncertaintyInput input{
      *ui::SectionScratchOf(window),
      {{profile::UncertainInput::Roughness, {profile::DistributionKind::Uniform, 0.8, 1.0, 1.2}},
       {profile::UncertainInput::Discharge,
        {profile::DistributionKind::Triangular, 0.8, 1.0, 1.3}}},
      static_cast<int>(run.range(0)),
      27,
      static_cast<int>(run.range(1))};
  for (auto _ : run) benchmark::DoNotOptimize(ui::RunSectionUncertainty(input));
}
BENCHMARK(BM_Form1NormalDepthSamples)
    ->Args({1000, 1})
    ->Args({1000, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
