#include "ui/natural/standard_step_plot.h"

#include <optional>
#include <string>

#include "ui/natural/standard_step_reach.h"
#include "ui/natural/standard_step_texts.h"
#include "ui/shared/plot_texts.h"

namespace orvandel::ui {

bool HasStandardStep(const common::Form& form) {
  return StandardStepReachOf(form).has_value();
}

PlotModel WithStandardStep(const common::Form& form, PlotModel plot) {
  if (plot.title != plot::kProfileTitle) return plot;
  const std::optional<StandardStepReach> reach = StandardStepReachOf(form);
  if (!reach) return plot;
  const profile::StandardStepResult result =
      RunStandardStep(*reach, {.regime = profile::FlowRegime::Mixed});
  if (result.status != profile::StandardStepStatus::Ok) return plot;
  PlotSeries series{"paso_estandar",
                    std::string(standard_step_texts::kSeriesLegend),
                    SeriesRole::StandardStep,
                    {}};
  for (int k = 1; k <= result.sectionCount; ++k) {
    series.points.push_back({*reach->abscissa[k], result.sections[k].point.level});
  }
  for (const profile::HydraulicJump& jump : result.jumps) {
    const PlotPoint& a = series.points[static_cast<std::size_t>(jump.upstream - 1)];
    const PlotPoint& b = series.points[static_cast<std::size_t>(jump.downstream - 1)];
    plot.annotations.push_back({std::string(standard_step_texts::kJumpMark),
                                std::nullopt,
                                "",
                                {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}});
  }
  plot.series.push_back(std::move(series));
  return plot;
}

}  // namespace orvandel::ui
