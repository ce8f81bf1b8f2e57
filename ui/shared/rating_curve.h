// The rating table of a section drawn as its curve: depth up against discharge across.
#pragma once

#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// One series "caudal" of points (Q in m3/s, y in m), depths increasing.
PlotModel RatingCurve(const RatingTable& table);

}  // namespace orvandel::ui
