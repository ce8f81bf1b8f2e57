#include "ui/shared/rating_curve.h"

#include <string>

#include "ui/shared/plot_texts.h"

namespace orvandel::ui {

PlotModel RatingCurve(const RatingTable& table) {
  PlotModel plot;
  plot.title = table.title;
  plot.xTitle = plot::kDischargeAxis;
  plot.yTitle = plot::kDepthAxis;
  PlotSeries curve{"caudal", std::string(plot::kDischargeLegend), SeriesRole::Water, {}};
  for (const RatingRow& row : table.rows) curve.points.push_back({row.Q, row.y});
  plot.series.push_back(std::move(curve));
  return plot;
}

}  // namespace orvandel::ui
