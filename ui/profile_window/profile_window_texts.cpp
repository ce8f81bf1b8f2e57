#include "ui/profile_window/profile_window_texts.h"

namespace orvandel::ui::profile_window {

bool IsTableMessage(natural::Status status) {
  using natural::Status;
  return status == Status::ElevationsNotRising || status == Status::WidthsNarrowing ||
         status == Status::NegativeWidth || status == Status::InvalidRowCount ||
         status == Status::OutOfNumberRange;
}

std::string RunMessage(profile::Status status, int station) {
  using profile::Status;
  const std::string section = "Sección " + std::to_string(station) + ": ";
  switch (status) {
    case Status::Ok:
      return "";
    case Status::SectionCountOutOfRange:
    case Status::StationOutOfRange:
      return "El número de secciones debe estar entre 1 y 50";
    case Status::SectionNotPrepared:
      // "(Y?)" is disarmed once "Perfiles" is armed: only a new window prepares a section.
      return section +
             "sin preparar. Cierre y abra la ventana, y oprima (Y?) en cada sección, de la "
             "primera a la última";
    case Status::DepthOutsideSection:
      return section + "el nivel del agua queda en el fondo o por debajo. Revise Y inicial";
    case Status::NoFlowArea:
      return section + "no tiene área mojada a esa profundidad";
    case Status::NoCriticalDepth:
      return section + "no tiene profundidad crítica dentro de la sección (Yc>h)";
    case Status::FrictionSlopeEqualsBedSlope:
      return section + "la pendiente de fricción iguala a la del fondo; el tramo no avanza";
    case Status::PassCapReached:
      return section + "el perfil no alcanza el final del tramo. Revise los datos";
    case Status::NegativeGrainDiameter:
    case Status::NoGrainDiameter:
    case Status::ZeroRoughness:
    case Status::NegativeRoughness:
      break;
  }
  return section + "no se encontró solución. Revise los datos";
}

}  // namespace orvandel::ui::profile_window
