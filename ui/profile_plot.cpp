#include "ui/profile_plot.h"

#include <string>

#include "core/profile/section_preparation.h"
#include "ui/plot_texts.h"

namespace orvandel::ui {

PlotModel ProfilePlot(const profile::ProfileState& s, const ReachAbscissas& abscissas,
                      int lastSection, bool withScour) {
  PlotModel plot;
  plot.title = plot::kProfileTitle;
  plot.xTitle = plot::kAbscissaAxis;
  plot.yTitle = plot::kElevationAxis;
  PlotSeries bed{"fondo", std::string(plot::kBedLegend), SeriesRole::Ground, {}};
  PlotSeries water{"agua", std::string(plot::kWaterLegend), SeriesRole::Water, {}};
  PlotSeries normal{"normal", std::string(plot::kNormalLegend), SeriesRole::Normal, {}};
  PlotSeries critical{"critica", std::string(plot::kCriticalLegend), SeriesRole::Critical, {}};
  PlotSeries bank{"banca", std::string(plot::kBankfullLegend), SeriesRole::Bankfull, {}};
  PlotSeries scour{"socavacion", std::string(plot::kScourLegend), SeriesRole::Scour, {}};
  std::optional<double> previousX;
  for (int k = 1; k <= lastSection && k < profile::sectionSlots; ++k) {
    if (!abscissas[k]) continue;
    const double x = *abscissas[k];
    const double z1 = s.sections[k].elevation[1];
    bed.points.push_back({x, z1});
    if (s.levelComputed[k]) water.points.push_back({x, s.profileLevel[k]});
    normal.points.push_back({x, z1 + s.sectionDepth[k]});
    if (profile::CriticalDepthKnown(s, k)) {
      critical.points.push_back({x, z1 + s.sectionCriticalDepth[k]});
    }
    bank.points.push_back({x, z1 + s.sections[k].bankfullHeight});
    if (withScour && s.scourComputed[k]) scour.points.push_back({x, z1 - s.scourDepth[k]});
    // The curve type of the reach upstream of the section, halfway along it.
    const std::string_view type = profile::ProfileTypeText(s.profileType[k]);
    if (!type.empty() && s.levelComputed[k]) {
      const double at = previousX ? (*previousX + x) / 2.0 : x;
      plot.annotations.push_back({std::string(type), std::nullopt, "", {at, s.profileLevel[k]}});
    }
    previousX = x;
  }
  for (PlotSeries* series : {&bed, &water, &normal, &critical, &bank}) {
    plot.series.push_back(std::move(*series));
  }
  if (withScour) plot.series.push_back(std::move(scour));
  return plot;
}

NaturalFigure ReachSectionFigure(const profile::ProfileState& s, int k, bool overflow) {
  NaturalFigure f;
  f.section = s.sections[k];
  f.sectionNumber = k;
  f.y = s.sectionDepth[k];
  f.T = s.sectionTopWidth[k];
  if (profile::CriticalDepthKnown(s, k)) f.yc = s.sectionCriticalDepth[k];
  f.overflow = overflow;
  if (overflow) {
    f.plain = {s.floodWidth, s.floodRoughness};
    f.overflowHeight = s.sectionDepth[k] - s.sections[k].bankfullHeight;
  }
  return f;
}

}  // namespace orvandel::ui
