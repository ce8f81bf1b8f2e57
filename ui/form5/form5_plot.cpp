#include "ui/form5/form5_plot.h"

#include <algorithm>
#include <string>

#include "core/natural/capacity_drops.h"
#include "core/natural/level_geometry.h"
#include "core/natural/uniform_flow.h"
#include "core/profile/section_preparation.h"
#include "ui/form5/form5.h"
#include "ui/shared/plot_texts.h"
#include "ui/shared/section_plot.h"

namespace orvandel::ui {

namespace {

// Rows of a rating table up to bank-full, and above it over a flood plain.
constexpr int ratingSteps = 50;
constexpr int overbankSteps = 25;
constexpr double overbankReach = 1.5;  // times the bank-full height

// Depth k of steps evenly spaced from `from` to `to`, the last one exactly `to`.
double Step(double from, double to, int k, int steps) {
  return k == steps ? to : from + (to - from) * k / steps;
}

// Rows N down to 1 on the left wall, then 1 up to N on the right one.
PlotSeries Outline(const natural::NaturalSection& s) {
  PlotSeries outline{"seccion", std::string(plot::kOutlineLegend), SeriesRole::Ground, {}};
  for (int k = s.rowCount; k >= 1; --k)
    outline.points.push_back(Across(-s.width[k] / 2.0, s.elevation[k]));
  for (int k = 1; k <= s.rowCount; ++k)
    outline.points.push_back(Across(s.width[k] / 2.0, s.elevation[k]));
  return outline;
}

}  // namespace

PlotModel NaturalPlot(const NaturalFigure& f) {
  const natural::NaturalSection& s = f.section;
  std::string title = std::string(plot::kNaturalTitle) + std::to_string(f.sectionNumber);
  if (f.overflow) title += plot::kWithFloodPlain;
  PlotModel plot = SectionFrame(std::move(title));
  plot.series.push_back(Outline(s));
  if (!f.survey.empty())
    plot.series.push_back(
        {"levantamiento", std::string(plot::kSurveyLegend), SeriesRole::Survey, f.survey});

  const double bed = s.elevation[1];
  const double water = bed + f.y;
  // Over the banks the water spans the flood plain and its 1:1 walls, B + 2 dy across.
  const double waterHalf = f.overflow ? f.plain.width / 2.0 + f.overflowHeight : f.T / 2.0;
  AddLevel(plot, "agua", plot::kWaterLegend, SeriesRole::Water, waterHalf, water);
  AddValue(plot, plot::kDepthLabel, f.y, Across(waterHalf, water));
  if (f.yc) {
    const natural::DepthGeometryResult g = natural::GeometryAtDepth(s, *f.yc);
    if (g.status == natural::Status::Ok) {
      AddLevel(plot, "critica", plot::kCriticalLegend, SeriesRole::Critical, g.T / 2.0,
               bed + *f.yc);
      AddValue(plot, plot::kCriticalLabel, *f.yc, Across(g.T / 2.0, bed + *f.yc));
    }
  }
  AddLevel(plot, "banca", plot::kBankfullLegend, SeriesRole::Bankfull, s.bankfullWidth / 2.0,
           s.bankfullElevation);
  AddValue(plot, plot::kBankfullLevelLabel, s.bankfullElevation,
           Across(-s.bankfullWidth / 2.0, s.bankfullElevation));
  if (f.overflow) {
    const double half = f.plain.width / 2.0;
    const double wall = std::max(1.5 * f.overflowHeight, 0.25 * s.bankfullHeight);
    const double bank = s.bankfullElevation;
    plot.series.push_back({"zona_inundable",
                           std::string(plot::kFloodPlainLegend),
                           SeriesRole::FloodPlain,
                           {Across(-(half + wall), bank + wall), Across(-half, bank),
                            Across(half, bank), Across(half + wall, bank + wall)}});
    AddValue(plot, plot::kFloodWidthLabel, f.plain.width, Across(-half, bank));
  }
  return plot;
}

RatingTable NaturalRating(const NaturalFigure& f) {
  const natural::NaturalSection& s = f.section;
  RatingTable table{std::string(plot::kRatingTitle), {}};
  const double h = s.bankfullHeight;
  for (const natural::CapacityDrop& drop : natural::CapacityDrops(s))
    table.capacityDrops.push_back(
        {drop.lowerElevation - s.elevation[1], drop.upperElevation - s.elevation[1]});
  for (int k = 1; k <= ratingSteps; ++k) {
    const double y = Step(0.0, h, k, ratingSteps);
    const natural::DischargeAtDepthResult r = natural::DischargeAtDepth(s, y);
    if (r.status != natural::Status::Ok) continue;
    const natural::FlowFigures figures = natural::InBankFigures(s, y, r.Q, r.A, r.T);
    table.rows.push_back({y, r.Q, r.A, r.T, figures.V, figures.Fr});
  }
  if (!f.overflow) return table;
  const double top = std::max(overbankReach * h, f.y);
  for (int k = 1; k <= overbankSteps; ++k) {
    const double y = Step(h, top, k, overbankSteps);
    const natural::OverflowResult r = natural::OverflowForDepth(s, f.plain, y);
    if (r.status != natural::Status::Ok) continue;
    table.rows.push_back({y, r.Q, r.A, r.T, r.V, {}});
  }
  return table;
}

// The window's side: what the plot draws is kept at the moment a request shows its result.

// A request that met a result too large to show drew nothing either.
std::optional<PlotModel> Form5::Plot() const {
  if (!figure_ || OutOfScale()) return std::nullopt;
  return NaturalPlot(*figure_);
}

std::optional<RatingTable> Form5::Rating() const {
  if (!figure_ || OutOfScale()) return std::nullopt;
  return NaturalRating(*figure_);
}

void Form5::KeepNaturalFigure() {
  const int k = state_.sectionSlot;
  NaturalFigure f;
  f.section = state_.sections[k];
  f.sectionNumber = k;
  f.y = state_.sectionDepth[k];
  f.T = state_.sectionTopWidth[k];
  f.yc = profile::CriticalDepthKnown(state_, k) ? std::optional(state_.sectionCriticalDepth[k])
                                                : std::nullopt;
  f.survey = SurveyGround(survey_, *this);
  figure_ = f;
}

void Form5::KeepOverflowFigure() {
  KeepNaturalFigure();
  figure_->overflow = true;
  figure_->plain = floodPlain_;
  figure_->overflowHeight = overflow_.overflowHeight;
  figure_->yc = overflow_.wholeCritical.status == natural::Status::Ok
                    ? std::optional(overflow_.wholeCritical.yc)
                    : std::nullopt;
}

}  // namespace orvandel::ui
