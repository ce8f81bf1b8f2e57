#include "ui/natural/uncertainty_bands.h"

#include <charconv>
#include <cmath>

#include "common/numbers/number.h"
#include "ui/natural/flood_texts.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/plot_texts.h"

namespace orvandel::ui {
namespace {

std::vector<double> Numbers(std::string_view text, bool& ok) {
  std::vector<double> values;
  ok = true;
  while (ok) {
    const std::size_t colon = text.find(':');
    const std::string_view word = text.substr(0, colon);
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    ok = !word.empty() && error == std::errc{} && end == word.data() + word.size();
    values.push_back(value);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  return values;
}

}  // namespace

std::optional<profile::Distribution> ParseDistribution(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = text.substr(0, colon);
  bool ok = false;
  const std::vector<double> v = Numbers(text.substr(colon + 1), ok);
  if (!ok) return std::nullopt;
  profile::Distribution d;
  if (kind == "uniforme" && v.size() == 2) {
    d = {profile::DistributionKind::Uniform, v[0], v[0], v[1]};
  } else if (kind == "triangular" && v.size() == 3) {
    d = {profile::DistributionKind::Triangular, v[0], v[1], v[2]};
  } else if (kind == "lognormal" && v.size() == 2) {
    d = {profile::DistributionKind::Lognormal, v[0], v[0], v[1]};
  } else {
    return std::nullopt;
  }
  if (!profile::IsValid(d)) return std::nullopt;
  return d;
}

std::string DistributionText(const profile::Distribution& d) {
  const auto n = [](double value) { return CsvNumber(value); };
  switch (d.kind) {
    case profile::DistributionKind::Uniform:
      return "uniforme:" + n(d.low) + ':' + n(d.high);
    case profile::DistributionKind::Triangular:
      return "triangular:" + n(d.low) + ':' + n(d.mode) + ':' + n(d.high);
    case profile::DistributionKind::Lognormal:
      return "lognormal:" + n(d.low) + ':' + n(d.high);
  }
  return "";
}

std::string_view InputWord(profile::UncertainInput input) {
  switch (input) {
    case profile::UncertainInput::Roughness:
      return "n";
    case profile::UncertainInput::FloodRoughness:
      return "n-zi";
    case profile::UncertainInput::Discharge:
      return "caudal";
    case profile::UncertainInput::StartDepth:
      return "inicio";
    case profile::UncertainInput::GrainDiameter:
      return "diametro";
  }
  return "";
}

profile::UncertaintyInput UncertaintyInputOf(const ReachScratch& reach,
                                             std::vector<profile::UncertainFactor> factors,
                                             int samples, std::uint64_t seed, int threads) {
  profile::UncertaintyInput input;
  input.reach = reach.state.get();
  input.nominal = reach.nominal;
  input.nominal.factor = true;
  input.nominal.value = 1.0;
  if (reach.windowStartDepth > 0.0) {
    input.nominal.start = profile::StartKind::Depth;
    input.nominal.startDepth = reach.windowStartDepth;
  }
  input.factors = std::move(factors);
  input.samples = samples;
  input.seed = seed;
  input.threads = threads;
  return input;
}

std::string UncertaintyCsv(const ReachScratch& reach, const profile::UncertaintyResult& result) {
  std::string csv = "seccion,abscisa_m,p05_m,p50_m,p95_m,desborde";
  csv += reach.scour ? ",ys_p05_m,ys_p50_m,ys_p95_m\n" : "\n";
  for (const profile::SectionBand& band : result.bands) {
    csv += std::to_string(band.section) + ',';
    if (reach.abscissas[band.section]) csv += CsvNumber(*reach.abscissas[band.section]);
    if (band.count > 0) {
      csv += ',' + CsvNumber(band.p05) + ',' + CsvNumber(band.p50) + ',' + CsvNumber(band.p95) +
             ',' + CsvNumber(band.overtopShare);
    } else {
      csv += ",,,,";
    }
    if (reach.scour) {
      if (band.scour) {
        csv += ',' + CsvNumber(band.ys05) + ',' + CsvNumber(band.ys50) + ',' + CsvNumber(band.ys95);
      } else {
        csv += ",,,";
      }
    }
    csv += '\n';
  }
  return csv;
}

PlotModel UncertaintyPlot(const ReachScratch& reach, const profile::UncertaintyResult& result) {
  PlotModel plot;
  plot.title = flood_texts::kBandTitle;
  plot.xTitle = plot::kAbscissaAxis;
  plot.yTitle = plot::kElevationAxis;
  const profile::ProfileState& s = *reach.state;
  PlotSeries bed{"fondo", std::string(plot::kBedLegend), SeriesRole::Ground, {}};
  PlotSeries bank{"banca", std::string(plot::kBankfullLegend), SeriesRole::Bankfull, {}};
  PlotSeries band{"banda", std::string(flood_texts::kBandLegend), SeriesRole::Band, {}};
  PlotSeries median{"mediana", std::string(flood_texts::kMedianLegend), SeriesRole::Water, {}};
  std::vector<PlotPoint> upper;
  for (const profile::SectionBand& b : result.bands) {
    const int k = b.section;
    if (!reach.abscissas[k] || !s.sections[k].accepted) continue;
    const double x = *reach.abscissas[k];
    bed.points.push_back({x, s.sections[k].elevation[1]});
    bank.points.push_back({x, s.sections[k].elevation[1] + s.sections[k].bankfullHeight});
    if (b.count == 0) continue;
    band.points.push_back({x, b.p05});
    upper.push_back({x, b.p95});
    median.points.push_back({x, b.p50});
  }
  band.points.insert(band.points.end(), upper.rbegin(), upper.rend());
  plot.series = {std::move(band), std::move(bed), std::move(median), std::move(bank)};
  return plot;
}

std::vector<std::string> UncertaintyReport(const ReachScratch& reach,
                                           const profile::UncertaintyInput& input,
                                           const profile::UncertaintyResult& result) {
  std::vector<std::string> lines;
  lines.emplace_back(flood_texts::kBandTitle);
  for (const profile::UncertainFactor& f : input.factors) {
    lines.push_back("Factor de " + std::string(InputWord(f.input)) + ": " +
                    DistributionText(f.distribution));
  }
  lines.push_back("Semilla " + std::to_string(input.seed) + ", " + std::to_string(result.samples) +
                  " muestras (hipercubo latino), " + std::to_string(result.refused) +
                  " rechazadas");
  for (const profile::SectionBand& b : result.bands) {
    if (b.count == 0) {
      lines.push_back("Sección " + std::to_string(b.section) + ": ninguna muestra la alcanzó");
      continue;
    }
    std::string line = "Sección " + std::to_string(b.section) + ": cota P5 " +
                       common::FormatFixed(b.p05, "0.00") + ", P50 " +
                       common::FormatFixed(b.p50, "0.00") + ", P95 " +
                       common::FormatFixed(b.p95, "0.00") + " m; desborda en el " +
                       common::FormatFixed(100.0 * b.overtopShare, "0") + " %";
    if (reach.scour && b.scour)
      line += "; Ys P5 " + common::FormatFixed(b.ys05, "0.00") + ", P50 " +
              common::FormatFixed(b.ys50, "0.00") + ", P95 " + common::FormatFixed(b.ys95, "0.00") +
              " m";
    lines.push_back(line);
  }
  std::string ranking = "Lo que más mueve la cota:";
  for (const profile::Influence& i : result.ranking) {
    ranking += " " + std::string(InputWord(i.input)) + " (" +
               (std::isnan(i.levelShift_m) ? std::string("perfil detenido")
                                           : common::FormatFixed(i.levelShift_m, "0.00") + " m") +
               ")";
  }
  lines.push_back(ranking);
  return lines;
}

}  // namespace orvandel::ui
