// The plot model and the rating table as CSV for scripts: a period as decimal point whatever the
// user's settings, and each number in the shortest form that reads back as the same double.
#pragma once

#include <string>

#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// Shortest round-trip decimal form, "-0" written as "0".
std::string CsvNumber(double value);
// At most 9 significant digits, trailing zeros dropped, "-0" written as "0": the figures of a
// rating table, whose depths are multiples of a step ("0.084", not "0.08400000000000006").
std::string RatingNumber(double value);

// Header "serie,x_m,y_m", then one row per point, series in drawing order.
std::string PlotCsv(const PlotModel& plot);

// Header "y_m,Q_m3s,A_m2,T_m,V_ms,Fr", then one row per depth in RatingNumber's form; a row
// without a Froude number leaves its last field empty.
std::string RatingCsv(const RatingTable& table);

}  // namespace orvandel::ui
