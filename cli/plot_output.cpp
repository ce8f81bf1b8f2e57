#include "cli/plot_output.h"

#include <fstream>

#include "ui/plot_csv.h"
#include "ui/plot_model.h"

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
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << csv;
  file.close();
  if (!file) {
    error = "no se pudo escribir «" + path + "»";
    return false;
  }
  return true;
}

}  // namespace orvandel::cli
