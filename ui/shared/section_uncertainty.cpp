#include "ui/shared/section_uncertainty.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "common/numbers/number.h"
#include "core/profile/sampling.h"
#include "ui/natural/flood_texts.h"
#include "ui/natural/uncertainty_bands.h"
#include "ui/shared/plot_csv.h"

namespace orvandel::ui {

std::string SectionScratch::BoxOf(profile::UncertainInput input) const {
  for (const auto& [each, box] : boxes) {
    if (each == input) return box;
  }
  return "";
}

SectionSample RunSectionSample(const SectionUncertaintyInput& input, const double* factors) {
  const SectionScratch& scratch = input.scratch;
  std::unique_ptr<WindowBase> window = scratch.make();
  for (const auto& [name, text] : scratch.texts) {
    if (common::Control* control = window->Find(name); control != nullptr) control->SetText(text);
  }
  for (std::size_t d = 0; d < input.factors.size(); ++d) {
    const std::string box = scratch.BoxOf(input.factors[d].input);
    common::Control* control = box.empty() ? nullptr : window->Find(box);
    if (control == nullptr) continue;
    control->SetText(common::FormatGeneral(common::ReadNumber(control->Text()) * factors[d]));
  }
  return scratch.run(*window);
}

void RunSectionSamples(const SectionUncertaintyInput& input, const std::vector<double>& values,
                       int begin, int end, std::vector<SectionSample>& out) {
  const std::size_t dimensions = input.factors.size();
  const auto work = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      out[i] = RunSectionSample(input, values.data() + static_cast<std::size_t>(i) * dimensions);
  };
  const int count = std::max(0, end - begin);
  const int threads = std::clamp(input.threads, 1, std::clamp(count, 1, profile::maxSampleThreads));
  if (threads == 1) {
    work(begin, end);
    return;
  }
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    const int from = begin + count * t / threads;
    const int to = begin + count * (t + 1) / threads;
    pool.emplace_back(work, from, to);
  }
  for (std::thread& thread : pool) thread.join();
}

std::vector<double> SectionSampleFactors(const SectionUncertaintyInput& input) {
  profile::UncertaintyInput sampling;
  sampling.factors = input.factors;
  sampling.samples = input.samples;
  sampling.seed = input.seed;
  return profile::SampleFactors(sampling);
}

SectionUncertaintyResult SummariseSection(const SectionUncertaintyInput& input,
                                          const std::vector<SectionSample>& out) {
  SectionUncertaintyResult result;
  result.samples = static_cast<int>(out.size());
  std::vector<double> levels;
  std::vector<double> depths;
  int over = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const SectionSample& sample = out[i];
    if (sample.refused) {
      if (result.refused++ == 0) {
        result.firstRefused = static_cast<int>(i);
        result.firstRefusal = sample.message;
      }
      continue;
    }
    levels.push_back(sample.level);
    depths.push_back(sample.depth);
    if (sample.overtop) ++over;
  }
  std::sort(levels.begin(), levels.end());
  std::sort(depths.begin(), depths.end());
  result.count = static_cast<int>(levels.size());
  result.p05 = profile::Percentile(levels, 5.0);
  result.p50 = profile::Percentile(levels, 50.0);
  result.p95 = profile::Percentile(levels, 95.0);
  result.yn05 = profile::Percentile(depths, 5.0);
  result.yn50 = profile::Percentile(depths, 50.0);
  result.yn95 = profile::Percentile(depths, 95.0);
  result.overtopShare = levels.empty() ? 0.0 : static_cast<double>(over) / levels.size();

  // One at a time: each input at its 5th and 95th percentiles, the others at their medians.
  const std::size_t dimensions = input.factors.size();
  std::vector<double> medians(dimensions);
  for (std::size_t d = 0; d < dimensions; ++d)
    medians[d] = profile::Quantile(input.factors[d].distribution, 0.5);
  for (std::size_t d = 0; d < dimensions; ++d) {
    std::vector<double> low = medians;
    std::vector<double> high = medians;
    low[d] = profile::Quantile(input.factors[d].distribution, 0.05);
    high[d] = profile::Quantile(input.factors[d].distribution, 0.95);
    const SectionSample a = RunSectionSample(input, low.data());
    const SectionSample b = RunSectionSample(input, high.data());
    const double shift = a.refused || b.refused ? std::numeric_limits<double>::quiet_NaN()
                                                : std::abs(b.level - a.level);
    result.ranking.push_back({input.factors[d].input, shift});
  }
  std::stable_sort(result.ranking.begin(), result.ranking.end(),
                   [](const profile::Influence& x, const profile::Influence& y) {
                     if (std::isnan(x.levelShift_m)) return false;
                     if (std::isnan(y.levelShift_m)) return true;
                     return x.levelShift_m > y.levelShift_m;
                   });
  return result;
}

SectionUncertaintyResult RunSectionUncertainty(const SectionUncertaintyInput& input) {
  const std::vector<double> values = SectionSampleFactors(input);
  std::vector<SectionSample> out(static_cast<std::size_t>(input.samples));
  RunSectionSamples(input, values, 0, input.samples, out);
  return SummariseSection(input, out);
}

std::string SectionUncertaintyCsv(const SectionUncertaintyResult& r) {
  std::string csv = "seccion,abscisa_m,p05_m,p50_m,p95_m,desborde,yn_p05_m,yn_p50_m,yn_p95_m\n1,";
  if (r.count > 0) {
    csv += ',' + CsvNumber(r.p05) + ',' + CsvNumber(r.p50) + ',' + CsvNumber(r.p95) + ',' +
           CsvNumber(r.overtopShare) + ',' + CsvNumber(r.yn05) + ',' + CsvNumber(r.yn50) + ',' +
           CsvNumber(r.yn95);
  } else {
    csv += ",,,,,,,";
  }
  return csv + '\n';
}

std::vector<std::string> SectionUncertaintyReport(const SectionUncertaintyInput& input,
                                                  const SectionUncertaintyResult& r) {
  const auto fixed = [](double value) { return common::FormatFixed(value, "0.00"); };
  std::vector<std::string> lines;
  lines.emplace_back(flood_texts::kSectionBandTitle);
  for (const profile::UncertainFactor& f : input.factors) {
    lines.push_back("Factor de " + std::string(InputWord(f.input)) + ": " +
                    DistributionText(f.distribution));
  }
  lines.push_back("Semilla " + std::to_string(input.seed) + ", " + std::to_string(r.samples) +
                  " muestras (hipercubo latino), " + std::to_string(r.refused) + " rechazadas");
  if (r.refused > 0)
    lines.push_back("Primera rechazada (" + std::to_string(r.firstRefused + 1) +
                    "): " + r.firstRefusal);
  if (r.count == 0) {
    lines.emplace_back("Ninguna muestra dio la profundidad normal");
  } else {
    lines.push_back("Profundidad normal P5 " + fixed(r.yn05) + ", P50 " + fixed(r.yn50) + ", P95 " +
                    fixed(r.yn95) + " m");
    lines.push_back("Cota del agua P5 " + fixed(r.p05) + ", P50 " + fixed(r.p50) + ", P95 " +
                    fixed(r.p95) + " m; desborda en el " +
                    common::FormatFixed(100.0 * r.overtopShare, "0") + " %");
  }
  std::string ranking = "Lo que más mueve la cota:";
  for (const profile::Influence& i : r.ranking) {
    ranking += " " + std::string(InputWord(i.input)) + " (" +
               (std::isnan(i.levelShift_m) ? std::string("muestra rechazada")
                                           : fixed(i.levelShift_m) + " m") +
               ")";
  }
  lines.push_back(ranking);
  return lines;
}

std::optional<PlotModel> SectionUncertaintyPlot(const common::Form& form,
                                                const SectionUncertaintyResult& result) {
  const auto* source = dynamic_cast<const PlotSource*>(&form);
  if (source == nullptr || result.count == 0) return std::nullopt;
  std::optional<PlotModel> plot = source->Plot();
  if (!plot) return std::nullopt;
  double left = 0.0;
  double right = 0.0;
  bool any = false;
  for (const PlotSeries& series : plot->series) {
    for (const PlotPoint& point : series.points) {
      left = any ? std::min(left, point.x) : point.x;
      right = any ? std::max(right, point.x) : point.x;
      any = true;
    }
  }
  if (!any || !(right > left)) return std::nullopt;
  plot->title = flood_texts::kBandTitle;
  PlotSeries band{
      "banda",
      std::string(flood_texts::kBandLegend),
      SeriesRole::Band,
      {{left, result.p05}, {right, result.p05}, {right, result.p95}, {left, result.p95}}};
  PlotSeries median{"mediana",
                    std::string(flood_texts::kMedianLegend),
                    SeriesRole::Water,
                    {{left, result.p50}, {right, result.p50}}};
  median.shade = 1;
  plot->series.insert(plot->series.begin(), std::move(band));
  plot->series.push_back(std::move(median));
  return plot;
}

}  // namespace orvandel::ui
