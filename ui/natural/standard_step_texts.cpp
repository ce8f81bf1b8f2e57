#include "ui/natural/standard_step_texts.h"

namespace orvandel::ui::standard_step_texts {

using profile::StandardStepStatus;

std::string RefusalText(StandardStepStatus status, int k) {
  const std::string section = "la sección " + std::to_string(k);
  switch (status) {
    case StandardStepStatus::Ok:
      return "";
    case StandardStepStatus::SectionCountOutOfRange:
      return "el número de secciones no está entre 1 y 50";
    case StandardStepStatus::SectionNotPrepared:
      return section + " no se ha preparado con (Y?)";
    case StandardStepStatus::NoDischarge:
      return section + " no tiene caudal";
    case StandardStepStatus::NoFlowArea:
      return section + " no tiene área de flujo";
    case StandardStepStatus::AbscissaMissing:
      return section + " no tiene abscisa";
    case StandardStepStatus::AbscissasNotIncreasing:
      return "la abscisa de " + section + " no es mayor que la de la sección " +
             std::to_string(k - 1);
    case StandardStepStatus::BoundaryNotUsable:
      return "la condición de borde de " + section + " no es una profundidad de la sección";
    case StandardStepStatus::PassCapReached:
      return "la búsqueda del nivel de " + section + " no terminó";
  }
  return "";
}

std::string_view RegimeName(profile::SectionRegime regime) {
  switch (regime) {
    case profile::SectionRegime::Subcritical:
      return "subcrítico";
    case profile::SectionRegime::Supercritical:
      return "supercrítico";
    case profile::SectionRegime::Critical:
      return "crítico";
    case profile::SectionRegime::CriticalNoRoot:
      return "crítico (sin solución)";
  }
  return "";
}

std::string NoRootText(profile::RootSide side) {
  return std::string("no tiene solución ") +
         (side == profile::RootSide::Subcritical ? "subcrítica" : "supercrítica") +
         " de la ecuación de energía: se toma la profundidad crítica";
}

}  // namespace orvandel::ui::standard_step_texts
