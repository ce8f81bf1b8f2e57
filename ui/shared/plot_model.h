// What a window's results look like drawn: named series of points in metres, annotations that
// carry their values, and axis titles with units; and the rating table of a section (discharge,
// area, top width, velocity and Froude number against depth). Both are plain data computed from
// a window's working state after each request, so the desktop draws, and the headless driver
// writes, the same figures.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvandel::ui {

struct PlotPoint {
  double x = 0.0;  // m: distance from the section's axis (negative to the left), or abscissa;
                   // m3/s along a rating curve
  double y = 0.0;  // m: elevation, or depth along a rating curve
};

// How a series is drawn; the drawing keeps one look per role.
enum class SeriesRole {
  Ground,        // a cross-section outline or the bed of a profile
  Water,         // the water surface
  Critical,      // critical-depth level
  Normal,        // normal-depth level along a profile
  Bankfull,      // bank-full level
  FloodPlain,    // the flood-plain strip with its walls
  Scour,         // the bed after general scour
  Survey,        // surveyed ground points, each marked, joined in station order
  StandardStep,  // the water surface by the standard step, beside the direct step's
  Band,          // a band of levels, shaded: its points run along the lower edge and back
                 // along the upper one
};

struct PlotSeries {
  std::string name;    // fixed name scripts rely on: "seccion", "agua", "critica", ...
  std::string legend;  // what the legend says
  SeriesRole role = SeriesRole::Ground;
  std::vector<PlotPoint> points;
  // The n-th series of one role on one plot (several discharges' water surfaces): 0 takes the
  // role's colour, each next one a colour of its own.
  int shade = 0;
};

// A labelled place on the plot: "Yn = 0.96 m" at the water line, a profile type over its reach.
struct PlotAnnotation {
  std::string label;            // "Yn", "M1"
  std::optional<double> value;  // shown after the label with two decimals, when there is one
  std::string unit;             // "m"
  PlotPoint at;
};

// A band of levels shaded across the whole plot: where a section's capacity falls as its water
// rises, and its normal depth may not be unique.
struct PlotBand {
  double low = 0.0;   // m, along the plot's vertical axis
  double high = 0.0;  // m
};

struct PlotModel {
  std::string title;
  std::string xTitle;  // with its unit: "Distancia al eje (m)"
  std::string yTitle;
  // A cross-section is drawn to scale (one metre across as long as one metre up) where it fits.
  bool equalScale = false;
  std::vector<PlotSeries> series;  // in drawing order
  std::vector<PlotAnnotation> annotations;
  std::vector<PlotBand> bands = {};  // shaded beneath the series
};

// One depth of a rating table. A composite section above the banks has no single Froude
// number, like the window's "***": froude is empty there.
struct RatingRow {
  double y = 0.0;  // depth above the bed, m
  double Q = 0.0;  // m3/s
  double A = 0.0;  // m2
  double T = 0.0;  // top width, m
  double V = 0.0;  // m/s
  std::optional<double> Fr;
};

struct RatingTable {
  std::string title;
  std::vector<RatingRow> rows;  // depths increasing
  // The bands of depth over which the in-bank discharge of the section's table falls.
  std::vector<PlotBand> capacityDrops = {};
};

// A window whose results can be plotted. Both are empty before a first result, and after a
// request that ended without one.
class PlotSource {
 public:
  virtual ~PlotSource() = default;
  virtual std::optional<PlotModel> Plot() const = 0;
  virtual std::optional<RatingTable> Rating() const { return std::nullopt; }
  // Whether the window gives a rating table at all (the section windows do).
  virtual bool Tabulates() const { return false; }
};

}  // namespace orvandel::ui
