#include "cli/plot_output.h"

#include "ui/shared/plot_csv.h"
#include "ui/shared/plot_dxf.h"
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
  std::string bytes;
  if (what != PlotOutput::Rating) {
    const std::optional<ui::PlotModel> plot = source->Plot();
    if (plot) bytes = what == PlotOutput::Plot ? ui::PlotCsv(*plot) : ui::PlotDxf(*plot);
  } else {
    const std::optional<ui::RatingTable> table = source->Rating();
    if (table) bytes = ui::RatingCsv(*table);
  }
  if (bytes.empty()) {
    error = form.Name() + " aún no ha mostrado un resultado del que sacar " +
            std::string(what != PlotOutput::Rating ? "el gráfico" : "la curva de descarga") +
            ": ningún archivo escrito";
    return false;
  }
  // Whole or not at all, and never over the window's own workbook, which would lose its rows.
  const auto* window = dynamic_cast<const ui::WindowBase*>(&form);
  error =
      window != nullptr ? ui::SaveWindowExport(*window, path, bytes) : ui::SaveExport(path, bytes);
  return error.empty();
}

}  // namespace orvandel::cli
