#include "cli/plot_output.h"

#include "ui/shared/plot_csv.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/table_export.h"
#include "ui/shared/window_base.h"

namespace orvandel::cli {

bool WritePlotOutput(const common::Form& form, PlotOutput what, const std::string& path,
                     std::string& error) {
  const auto* source = dynamic_cast<const ui::PlotSource*>(&form);
  if (source == nullptr) {
    error = form.Name() + " no dibuja gráficos";
    return false;
  }
  if (what == PlotOutput::Rating && !source->Tabulates()) {
    error = form.Name() + " no da curva de descarga";
    return false;
  }
  std::string csv;
  if (what == PlotOutput::Plot) {
    const std::optional<ui::PlotModel> plot = source->Plot();
    if (plot) csv = ui::PlotCsv(*plot);
  } else {
    const std::optional<ui::RatingTable> table = source->Rating();
    if (table) csv = ui::RatingCsv(*table);
  }
  if (csv.empty()) {
    error = form.Name() + " aún no ha mostrado un resultado del que sacar " +
            std::string(what == PlotOutput::Plot ? "el gráfico" : "la curva de descarga") +
            ": ningún archivo escrito";
    return false;
  }
  // Whole or not at all, and never over the window's own workbook, which would lose its rows.
  const auto* window = dynamic_cast<const ui::WindowBase*>(&form);
  error = window != nullptr ? ui::SaveWindowExport(*window, path, csv) : ui::SaveExport(path, csv);
  return error.empty();
}

}  // namespace orvandel::cli
