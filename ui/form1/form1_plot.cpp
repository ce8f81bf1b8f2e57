#include "ui/form1/form1_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ui/form1/form1.h"
#include "ui/shared/plot_texts.h"
#include "ui/shared/section_plot.h"

namespace orvandel::ui {

namespace {

// Rows of a rating table up to the bank level, and above it over a flood plain.
constexpr int ratingSteps = 50;
constexpr int overbankSteps = 25;
// Sides of the polygon that draws a conduit.
constexpr int pipeSides = 72;
// How far the drawing of an unlimited channel, and the rating table of one, reach above the
// depth on screen.
constexpr double unlimitedReach = 1.5;

double HalfTop(const prismatic::PrismaticSection& s, double y) {
  return s.B / 2.0 + s.z * y;
}

std::string PrismaticTitle(const ChannelFigure& f) {
  std::string title(f.section.B == 0.0   ? plot::kTriangleTitle
                    : f.section.z == 0.0 ? plot::kRectangleTitle
                                         : plot::kTrapezoidTitle);
  if (f.overflow) title += plot::kWithFloodPlain;
  return title;
}

PlotModel PrismaticPlot(const ChannelFigure& f) {
  PlotModel plot = SectionFrame(PrismaticTitle(f));
  const prismatic::PrismaticSection& s = f.section;
  const double top = f.h > 0.0 ? f.h : unlimitedReach * std::max(f.yn, f.yc.value_or(0.0));
  plot.series.push_back({"seccion",
                         std::string(plot::kOutlineLegend),
                         SeriesRole::Ground,
                         {Across(-HalfTop(s, top), top), Across(-s.B / 2.0, 0.0),
                          Across(s.B / 2.0, 0.0), Across(HalfTop(s, top), top)}});
  // Over the banks the water spans the flood zone and its 1:1 walls.
  const double waterHalf = f.overflow ? f.plain.floodWidth / 2.0 + f.overDepth : HalfTop(s, f.yn);
  AddLevel(plot, "agua", plot::kWaterLegend, SeriesRole::Water, waterHalf, f.yn);
  AddValue(plot, plot::kNormalLabel, f.yn, Across(waterHalf, f.yn));
  if (f.yc) {
    AddLevel(plot, "critica", plot::kCriticalLegend, SeriesRole::Critical, HalfTop(s, *f.yc),
             *f.yc);
    AddValue(plot, plot::kCriticalLabel, *f.yc, Across(HalfTop(s, *f.yc), *f.yc));
  }
  if (f.h > 0.0) {
    AddLevel(plot, "banca", plot::kBankfullLegend, SeriesRole::Bankfull, HalfTop(s, f.h), f.h);
    AddValue(plot, plot::kHeightLabel, f.h, Across(-HalfTop(s, f.h), f.h));
  }
  if (f.overflow) {
    const double half = f.plain.floodWidth / 2.0;
    const double wall = std::max(1.5 * f.overDepth, 0.25 * f.h);
    plot.series.push_back({"zona_inundable",
                           std::string(plot::kFloodPlainLegend),
                           SeriesRole::FloodPlain,
                           {Across(-(half + wall), f.h + wall), Across(-half, f.h),
                            Across(half, f.h), Across(half + wall, f.h + wall)}});
    AddValue(plot, plot::kFloodWidthLabel, f.plain.floodWidth, Across(-half, f.h));
  }
  return plot;
}

// Half the chord of a circle of diameter D at height y above its lowest point.
double HalfChord(double D, double y) {
  return std::sqrt(std::max(0.0, y * (D - y)));
}

PlotModel PipePlot(const ChannelFigure& f) {
  PlotModel plot = SectionFrame(std::string(plot::kPipeTitle));
  const double r = f.D / 2.0;
  // From the crown down the left wall to the invert and up the right wall back to the crown.
  PlotSeries outline{"seccion", std::string(plot::kOutlineLegend), SeriesRole::Ground, {}};
  for (int k = 0; k <= pipeSides; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / pipeSides;
    outline.points.push_back(Across(-r * std::sin(angle), r + r * std::cos(angle)));
  }
  plot.series.push_back(std::move(outline));
  AddLevel(plot, "agua", plot::kWaterLegend, SeriesRole::Water, HalfChord(f.D, f.yn), f.yn);
  AddValue(plot, plot::kNormalLabel, f.yn, Across(HalfChord(f.D, f.yn), f.yn));
  if (f.yc) {
    AddLevel(plot, "critica", plot::kCriticalLegend, SeriesRole::Critical, HalfChord(f.D, *f.yc),
             *f.yc);
    AddValue(plot, plot::kCriticalLabel, *f.yc, Across(HalfChord(f.D, *f.yc), *f.yc));
  }
  AddValue(plot, plot::kDiameterLabel, f.D, Across(0.0, f.D));
  return plot;
}

RatingRow InBankRow(const ChannelFigure& f, double y) {
  const prismatic::DischargeResult r = prismatic::Normal2(f.section, f.n, f.S, y);
  return {y, r.Q, r.A, r.T, r.V, r.Fr};
}

// The composite section has no single Froude number.
RatingRow OverbankRow(const ChannelFigure& f, double y) {
  const double d = y - f.h;
  const prismatic::CompositeDischarge c = prismatic::Qdesbord2(f.plain, d);
  const double A = c.mainArea + c.floodArea;
  return {y, c.compositeDischarge, A, f.plain.floodWidth + 2.0 * d, c.compositeDischarge / A, {}};
}

// The full conduit shows no top width and no Froude number, as the window does.
RatingRow PipeRow(const ChannelFigure& f, double y) {
  const prismatic::Pipe pipe{f.D, f.n, f.S};
  const prismatic::PipeSection s = prismatic::Geometria(pipe, f.fullDischarge, y);
  if (y == f.D) return {y, s.discharge, s.A, 0.0, s.discharge / s.A, {}};
  return {y, s.discharge, s.A, s.T, s.discharge / s.A, prismatic::PipeFroude(s.discharge, s)};
}

// Depth k of steps evenly spaced from `from` to `to`, the last one exactly `to`.
double Step(double from, double to, int k, int steps) {
  return k == steps ? to : from + (to - from) * k / steps;
}

}  // namespace

PlotModel ChannelPlot(const ChannelFigure& figure) {
  return figure.shape == ChannelFigure::Shape::Pipe ? PipePlot(figure) : PrismaticPlot(figure);
}

RatingTable ChannelRating(const ChannelFigure& f) {
  RatingTable table{std::string(plot::kRatingTitle), {}};
  if (f.shape == ChannelFigure::Shape::Pipe) {
    for (int k = 1; k <= ratingSteps; ++k)
      table.rows.push_back(PipeRow(f, Step(0.0, f.D, k, ratingSteps)));
    return table;
  }
  const double top = f.h > 0.0 ? f.h : unlimitedReach * f.yn;
  for (int k = 1; k <= ratingSteps; ++k)
    table.rows.push_back(InBankRow(f, Step(0.0, top, k, ratingSteps)));
  if (f.h > 0.0 && prismatic::FloodPlainIsUsable(f.plain)) {
    const double overTop = std::max(unlimitedReach * f.h, f.yn);
    for (int k = 1; k <= overbankSteps; ++k)
      table.rows.push_back(OverbankRow(f, Step(f.h, overTop, k, overbankSteps)));
  }
  return table;
}

// The window's side: what the plot draws is kept at the moment a request shows its result.

std::optional<PlotModel> Form1::Plot() const {
  if (!figure_) return std::nullopt;
  return ChannelPlot(*figure_);
}

std::optional<RatingTable> Form1::Rating() const {
  if (!figure_) return std::nullopt;
  return ChannelRating(*figure_);
}

void Form1::KeepChannelFigure(std::optional<double> criticalDepth) {
  ChannelFigure f;
  f.n = n_;
  f.S = S_;
  f.section = Section();
  f.h = h_;
  f.plain = Plain();
  f.overflow = h_ > 0.0 && yn_ > h_;
  f.overDepth = f.overflow ? composite_.overDepth : 0.0;
  f.yn = yn_;
  f.yc = criticalDepth;
  figure_ = f;
}

void Form1::KeepPipeFigure(double depth) {
  ChannelFigure f;
  f.shape = ChannelFigure::Shape::Pipe;
  f.n = n_;
  f.S = S_;
  f.D = D_;
  f.fullDischarge = full_.fullDischarge;
  f.yn = depth;
  figure_ = f;
}

}  // namespace orvandel::ui
