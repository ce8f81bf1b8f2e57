#include "ui/shared/rating_curve.h"

#include <algorithm>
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
  // Where the capacity falls as the water rises the curve folds back: the band is shaded and
  // named beside the curve's least discharge in it.
  plot.bands = table.capacityDrops;
  for (const PlotBand& band : table.capacityDrops) {
    double q = 0.0;
    bool found = false;
    for (const RatingRow& row : table.rows) {
      if (row.y < band.low || row.y > band.high) continue;
      q = found ? std::min(q, row.Q) : row.Q;
      found = true;
    }
    if (found)
      plot.annotations.push_back({std::string(plot::kCapacityDropLabel),
                                  std::nullopt,
                                  "",
                                  {q, 0.5 * (band.low + band.high)}});
  }
  return plot;
}

}  // namespace orvandel::ui
