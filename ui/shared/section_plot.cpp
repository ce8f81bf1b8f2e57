#include "ui/shared/section_plot.h"

#include "ui/shared/plot_texts.h"

namespace orvandel::ui {

PlotPoint Across(double x, double y) {
  return {x + 0.0, y};
}

PlotModel SectionFrame(std::string title) {
  PlotModel plot;
  plot.title = std::move(title);
  plot.xTitle = plot::kAcrossAxis;
  plot.yTitle = plot::kElevationAxis;
  plot.equalScale = true;
  return plot;
}

void AddLevel(PlotModel& plot, std::string_view name, std::string_view legend, SeriesRole role,
              double halfWidth, double y) {
  plot.series.push_back({std::string(name),
                         std::string(legend),
                         role,
                         {Across(-halfWidth, y), Across(halfWidth, y)}});
}

void AddValue(PlotModel& plot, std::string_view label, double value, PlotPoint at) {
  plot.annotations.push_back({std::string(label), value, std::string(plot::kMetres), at});
}

}  // namespace orvandel::ui
