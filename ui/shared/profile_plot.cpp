#include "ui/shared/profile_plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/profile/section_preparation.h"
#include "ui/shared/plot_texts.h"

namespace orvandel::ui {

namespace {

// Consecutive reaches of one curve type, from the section upstream of the first to the last.
struct TypeRun {
  std::string_view type;
  double from = 0.0;  // abscissa, m
  double to = 0.0;
};

// The water level at abscissa x along the profile's water points, taken in reach order: on the
// piece that holds x, or at the nearest point when none does.
double LevelAt(const std::vector<PlotPoint>& water, double x) {
  for (std::size_t k = 1; k < water.size(); ++k) {
    const PlotPoint& a = water[k - 1];
    const PlotPoint& b = water[k];
    if ((x - a.x) * (x - b.x) <= 0.0 && a.x != b.x)
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  const PlotPoint* nearest = &water.front();
  for (const PlotPoint& p : water)
    if (std::abs(p.x - x) < std::abs(nearest->x - x)) nearest = &p;
  return nearest->y;
}

}  // namespace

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
  std::vector<TypeRun> runs;
  bool extendsRun = false;  // whether the section before this one closed the last run
  for (int k = 1; k <= lastSection && k < profile::sectionSlots; ++k) {
    // A section never prepared has no table: its bed, levels and bank would all be drawn at 0.
    if (!abscissas[k] || !s.sections[k].accepted) continue;
    const double x = *abscissas[k];
    const double z1 = s.sections[k].elevation[1];
    bed.points.push_back({x, z1});
    if (s.levelComputed[k]) water.points.push_back({x, s.profileLevel[k]});
    normal.points.push_back({x, z1 + s.sectionDepth[k]});
    if (profile::CriticalDepthKnown(s, k)) {
      critical.points.push_back({x, z1 + s.sectionCriticalDepth[k]});
    }
    bank.points.push_back({x, z1 + s.sections[k].bankfullHeight});
    // A negative Ys is flow that cannot scour its bed: the bed stays where it is.
    if (withScour && s.scourComputed[k])
      scour.points.push_back({x, z1 - std::max(0.0, s.scourDepth[k])});
    // The curve type of the reach upstream of the section; consecutive reaches of one type make
    // one run, labelled once.
    const std::string_view type = profile::ProfileTypeText(s.profileType[k]);
    const bool typed = !type.empty() && s.levelComputed[k];
    if (typed && extendsRun && runs.back().type == type) {
      runs.back().to = x;
    } else if (typed) {
      runs.push_back({type, previousX.value_or(x), x});
    }
    extendsRun = typed;
    previousX = x;
  }
  // Each run's label halfway along it, on the water surface.
  for (const TypeRun& run : runs) {
    const double at = (run.from + run.to) / 2.0;
    plot.annotations.push_back(
        {std::string(run.type), std::nullopt, "", {at, LevelAt(water.points, at)}});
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
