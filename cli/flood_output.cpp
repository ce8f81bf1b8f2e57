#include "cli/flood_output.h"

#include <charconv>
#include <ostream>
#include <vector>

#include "cli/words.h"
#include "ui/natural/flood_profiles.h"
#include "ui/natural/flood_texts.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/table_export.h"
#include "ui/shared/window_base.h"

namespace orvandel::cli {
namespace {

bool ReadNumber(std::string_view word, double& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc{} && end == word.data() + word.size();
}

}  // namespace

bool RunProfiles(const common::Form& form, std::string_view words, std::ostream& warnings,
                 StudyMemory& memory, std::string& error) {
  const std::vector<std::string_view> list = Words(words);
  if (list.empty()) {
    error = "«profiles» necesita un archivo y al menos un caudal";
    return false;
  }
  ui::FloodRequest request;
  for (std::size_t i = 1; i < list.size(); ++i) {
    if (list[i] == "--factores") {
      request.factors = true;
    } else if (list[i] == "--inicio") {
      if (i + 1 >= list.size()) {
        error = "--inicio necesita normal, critica o una profundidad en metros";
        return false;
      }
      const std::string_view value = list[++i];
      if (value == "normal") {
        request.start = profile::StartKind::Normal;
      } else if (value == "critica") {
        request.start = profile::StartKind::Critical;
      } else if (ReadNumber(value, request.startDepth) && request.startDepth > 0.0) {
        request.start = profile::StartKind::Depth;
      } else {
        error = "--inicio «" + std::string(value) +
                "»: se espera normal, critica o una profundidad positiva en metros";
        return false;
      }
    } else {
      double value = 0.0;
      if (!ReadNumber(list[i], value) || !(value > 0.0)) {
        error = "«" + std::string(list[i]) + "» no es un caudal positivo (use un punto decimal)";
        return false;
      }
      request.values.push_back(value);
    }
  }
  if (request.values.empty()) {
    error = "«profiles» necesita al menos un caudal";
    return false;
  }
  const std::optional<ui::ReachScratch> reach = ui::ReachScratchOf(form);
  if (!reach) {
    error = form.Name() + ": " + std::string(ui::flood_texts::kNoReach);
    return false;
  }
  const std::vector<ui::FloodProfile> profiles = ui::RunFloodProfiles(*reach, request);
  for (const ui::FloodProfile& profile : profiles) {
    const std::string stop = ui::FloodStopText(profile, request.factors);
    if (!stop.empty()) warnings << "aviso: " << stop << '\n';
  }
  const std::string path(list[0]);
  const auto* window = dynamic_cast<const ui::WindowBase*>(&form);
  const std::string bytes = ui::FloodProfilesCsv(*reach, profiles);
  error =
      window != nullptr ? ui::SaveWindowExport(*window, path, bytes) : ui::SaveExport(path, bytes);
  if (!error.empty()) return false;
  memory.plot = ui::FloodProfilesPlot(*reach, profiles, request.factors);
  memory.ratingCsv = ui::FloodRatingCsv(*reach, profiles);
  return true;
}

}  // namespace orvandel::cli
