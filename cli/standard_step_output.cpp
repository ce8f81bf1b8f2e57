#include "cli/standard_step_output.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <vector>

#include "cli/words.h"
#include "common/numbers/number.h"
#include "ui/natural/standard_step_texts.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/table_export.h"

namespace orvandel::cli {
namespace {

using profile::Boundary;
using profile::BoundaryKind;
using profile::SectionRegime;
using profile::StandardStepStatus;

// A number written with a period, whole word, finite.
bool ReadPlain(std::string_view word, double& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc{} && end == word.data() + word.size() && std::isfinite(value);
}

bool ReadBoundary(std::string_view word, Boundary& boundary) {
  if (word == "normal") {
    boundary = {BoundaryKind::Normal, 0.0};
    return true;
  }
  if (word == "critica") {
    boundary = {BoundaryKind::Critical, 0.0};
    return true;
  }
  double y = 0.0;
  if (!ReadPlain(word, y) || !(y > 0.0)) return false;
  boundary = {BoundaryKind::Depth, y};
  return true;
}

bool ReadCoefficients(std::string_view word, profile::LossCoefficients& coefficients) {
  const std::size_t colon = word.find(':');
  if (colon == std::string_view::npos) return false;
  double C = 0.0, E = 0.0;
  if (!ReadPlain(word.substr(0, colon), C) || !ReadPlain(word.substr(colon + 1), E)) return false;
  if (C < 0.0 || E < 0.0) return false;
  coefficients = {C, E};
  return true;
}

std::string_view RegimeText(SectionRegime regime) {
  switch (regime) {
    case SectionRegime::Subcritical:
      return "subcritico";
    case SectionRegime::Supercritical:
      return "supercritico";
    case SectionRegime::Critical:
      return "critico";
    case SectionRegime::CriticalNoRoot:
      return "critico_sin_raiz";
  }
  return "";
}

std::string Csv(const profile::StandardStepResult& result, const ui::StandardStepReach& reach) {
  std::string out =
      "seccion,abscisa_m,cota_agua_m,cota_energia_m,profundidad_m,velocidad_ms,froude,regimen,"
      "perdida_m\n";
  for (int k = 1; k <= result.sectionCount; ++k) {
    const profile::StandardStepSection& s = result.sections[k];
    out += std::to_string(k) + ',';
    for (double value : {*reach.abscissa[k], s.point.level, s.point.energyLevel, s.point.y,
                         s.point.V, s.point.froude}) {
      out += ui::CsvNumber(value) + ',';
    }
    out += std::string(RegimeText(s.regime)) + ',';
    if (s.loss) out += ui::CsvNumber(*s.loss);
    out += '\n';
  }
  for (const profile::HydraulicJump& jump : result.jumps) {
    out += "salto," + std::to_string(jump.upstream) + ',' + std::to_string(jump.downstream) + '\n';
  }
  return out;
}

void Warn(const profile::StandardStepResult& result, const profile::ProfileState& state,
          std::ostream& warnings) {
  for (int k = 1; k <= result.sectionCount; ++k) {
    const profile::StandardStepSection& s = result.sections[k];
    const std::string prefix = "orvandel-cli: paso estándar: la sección " + std::to_string(k);
    if (s.regime == SectionRegime::CriticalNoRoot) {
      warnings << prefix << ' ' << ui::standard_step_texts::NoRootText(s.side) << '\n';
    }
    if (s.multipleCritical) {
      warnings << prefix << ": " << ui::standard_step_texts::kSeveralCritical << '\n';
    }
    if (s.plainAssumed && s.point.y > state.sections[k].bankfullHeight) {
      warnings << prefix
               << " rebasa sus bancas sin llanura de inundación válida: se toma el cauce "
                  "principal solo, con taludes 1:1\n";
    }
  }
}

}  // namespace

bool ParseStandardStep(std::string_view words, StandardStepRequest& request, std::string& error) {
  const std::vector<std::string_view> list = Words(words);
  if (list.empty() || list[0].starts_with("--")) {
    error = "«standard-step» necesita un archivo";
    return false;
  }
  request.path = std::string(list[0]);
  for (std::size_t i = 1; i < list.size(); i += 2) {
    const std::string_view option = list[i];
    if (i + 1 >= list.size()) {
      error = "«" + std::string(option) + "» necesita un valor";
      return false;
    }
    const std::string_view value = list[i + 1];
    bool read = false;
    if (option == "--regimen") {
      read = true;
      if (value == "subcritico") {
        request.run.regime = profile::FlowRegime::Subcritical;
      } else if (value == "supercritico") {
        request.run.regime = profile::FlowRegime::Supercritical;
      } else if (value == "mixto") {
        request.run.regime = profile::FlowRegime::Mixed;
      } else {
        read = false;
      }
    } else if (option == "--aguas-abajo" || option == "--aguas-arriba") {
      Boundary boundary;
      read = ReadBoundary(value, boundary);
      (option == "--aguas-abajo" ? request.run.downstream : request.run.upstream) = boundary;
    } else if (option == "--coeficientes") {
      read = ReadCoefficients(value, request.run.coefficients);
    } else {
      error = "opción desconocida «" + std::string(option) + "» de «standard-step»";
      return false;
    }
    if (!read) {
      error = "valor «" + std::string(value) + "» no válido para «" + std::string(option) + "»";
      return false;
    }
  }
  return true;
}

bool WriteStandardStep(const common::Form& form, const StandardStepRequest& request,
                       std::ostream& warnings, std::string& error) {
  const std::optional<ui::StandardStepReach> reach = ui::StandardStepReachOf(form);
  if (!reach) {
    error = form.Name() + " no calcula perfiles de un tramo";
    return false;
  }
  if (reach->state->sectionCount == 0.0) {
    error = "paso estándar: ninguna sección preparada con (Y?): ningún archivo escrito";
    return false;
  }
  const profile::StandardStepResult result = ui::RunStandardStep(*reach, request.run);
  if (result.status != StandardStepStatus::Ok) {
    error =
        "paso estándar: " + ui::standard_step_texts::RefusalText(result.status, result.station) +
        ": ningún archivo escrito";
    return false;
  }
  const std::string csv = Csv(result, *reach);
  // Whole or not at all, and never over the window's own workbook.
  error = ui::SaveWindowExport(dynamic_cast<const ui::WindowBase&>(form), request.path, csv);
  if (!error.empty()) return false;
  Warn(result, *reach->state, warnings);
  return true;
}

}  // namespace orvandel::cli
