// Reading a plot model in tests: its series by name, in drawing order, and points compared
// with a tolerance in metres.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/shared/plot_model.h"

namespace orvandel::ui {

inline std::vector<std::string> SeriesNames(const PlotModel& plot) {
  std::vector<std::string> names;
  for (const PlotSeries& series : plot.series) names.push_back(series.name);
  return names;
}

inline const PlotSeries& SeriesNamed(const PlotModel& plot, const std::string& name) {
  for (const PlotSeries& series : plot.series) {
    if (series.name == name) return series;
  }
  ADD_FAILURE() << "no series " << name;
  static const PlotSeries none;
  return none;
}

// Every point of the series against the expected ones, within tolerance_m.
inline void ExpectPoints(const PlotSeries& series, const std::vector<PlotPoint>& expected,
                         double tolerance_m = 1e-12) {
  ASSERT_EQ(series.points.size(), expected.size()) << series.name;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(series.points[k].x, expected[k].x, tolerance_m) << series.name << " point " << k;
    EXPECT_NEAR(series.points[k].y, expected[k].y, tolerance_m) << series.name << " point " << k;
  }
}

// A level drawn as its two ends: y, and half its width on each side of the axis.
inline void ExpectLevel(const PlotSeries& series, double halfWidth, double y, double tolerance_m) {
  ExpectPoints(series, {{-halfWidth, y}, {halfWidth, y}}, tolerance_m);
}

}  // namespace orvandel::ui
