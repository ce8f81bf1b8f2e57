// Pieces every cross-section plot is made of: the frame (axes across and up, drawn to scale),
// a level drawn as its two ends on the section's walls, and a labelled value beside it.
#pragma once

#include <string>
#include <string_view>

#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// A point x metres from the section's axis (negative to the left) at elevation y; a zero x is
// kept positive, so that an outline's bed point never reads "-0".
PlotPoint Across(double x, double y);

// An empty cross-section plot: distance from the axis across, elevation up, equal scale.
PlotModel SectionFrame(std::string title);

// A horizontal level at elevation y spanning halfWidth on each side of the axis.
void AddLevel(PlotModel& plot, std::string_view name, std::string_view legend, SeriesRole role,
              double halfWidth, double y);

// "label = value m" at a point.
void AddValue(PlotModel& plot, std::string_view label, double value, PlotPoint at);

}  // namespace orvandel::ui
