#include "cli/plot_output.h"

#include <fstream>

#include "ui/plot_csv.h"
#include "ui/plot_model.h"

namespace orvandel::cli {

bool WritePlotOutput(const common::Form& form, PlotOutput what, const std::string& path,
                     std::string& error) {
  const auto* source = dynamic_cast<const ui::PlotSource*>(&form);
  if (source == nullptr) {
    error = form.Name() + " draws no plot";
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
    error = "nothing to " + std::string(what == PlotOutput::Plot ? "plot" : "tabulate") +
            " yet: no request of " + form.Name() + " has shown a result";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << csv;
  file.close();
  if (!file) {
    error = "cannot write \"" + path + "\"";
    return false;
  }
  return true;
}

}  // namespace orvandel::cli
