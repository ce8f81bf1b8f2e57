#include "ui/natural/natural_loading.h"

#include <string>

#include "common/numbers/number.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {

namespace {

std::string BoxName(int number) {
  return "Text" + std::to_string(number);
}

double ReadBox(const WindowBase& window, int number) {
  return common::ReadNumber(window.Box(BoxName(number)).Text());
}

}  // namespace

profile::SectionReading ReadSectionBoxes(const WindowBase& window) {
  profile::SectionReading reading;
  reading.sectionCount = ReadBox(window, 42);
  reading.sectionNumber = ReadBox(window, 40);
  for (int k = 1; k <= sectionTableRows; ++k) {
    reading.table.elevation[k] = common::ReadNumber(window.Box(SectionTableZ(k)).Text());
    reading.table.width[k] = common::ReadNumber(window.Box(SectionTableT(k)).Text());
  }
  reading.table.roughness = ReadBox(window, 31);
  reading.table.slope = ReadBox(window, 32);
  return reading;
}

void ShowLoadedSection(WindowBase& window, common::Label& message,
                       const natural::NaturalSection& section, natural::Status status) {
  using natural::Status;
  // Bank-full figures are shown only for an accepted table, so a refused one leaves the figures
  // of the last accepted table on screen.
  if (status == Status::Ok) {
    window.ShowFixed(BoxName(43), section.bankfullElevation, "0.00");
    window.ShowFixed(BoxName(45), section.bankfullWidth, "0.00");
    window.ShowFixed(BoxName(47), section.bankfullHeight, "0.00");
    window.ShowFixed(BoxName(49), section.bankfullCapacity, "0.00");
  } else {
    window.RefuseIn(message, SectionMessage(status));
  }
  // Refusals of the table itself, found while its derived tables are built, clear the split
  // display as an accepted section does.
  const bool refusedByQful = status == Status::InvalidRowCount || status == Status::NegativeWidth ||
                             status == Status::ElevationsNotRising ||
                             status == Status::WidthsNarrowing ||
                             status == Status::OutOfNumberRange;
  if (status == Status::Ok || refusedByQful) Borrar(window);
}

void Borrar(WindowBase& window) {
  window.Lbl("Label20").SetCaption("");
  window.Lbl("Label21").SetCaption("");
  for (int number : {35, 36, 37, 38, 39, 52, 54, 56, 58, 60, 62, 64})
    window.Box(BoxName(number)).SetText("");
}

std::string_view SectionMessage(natural::Status status) {
  using natural::Status;
  switch (status) {
    case Status::Ok:
    case Status::NoCriticalDepthInSection:
      return "";
    case Status::SectionNumberOutOfRange:
      return "El número de sección debe estar entre 0 y 50";
    case Status::SectionCountOutOfRange:
      return "El número de secciones debe estar entre 1 y 50";
    case Status::SectionNotDefined:
    case Status::InvalidRowCount:
      return "Defina la sección transversal";
    case Status::MissingRoughness:
      return "Falta la Rugosidad";
    case Status::NegativeRoughness:
      return "La Rugosidad debe ser un número positivo";
    case Status::MissingSlope:
      return "Falta la Pendiente";
    case Status::NegativeSlope:
      return "La Pendiente debe ser un número positivo";
    case Status::NegativeWidth:
      return "Revise los anchos Ti. No pueden ser negativos";
    case Status::ElevationsNotRising:
      return "Revise las cotas Zi. Hay un error";
    case Status::WidthsNarrowing:
      return "Revise los anchos Ti. Hay un error";
    case Status::NonPositiveDepth:
      return "La profundidad Y debe ser un número positivo";
    case Status::NonPositiveDischarge:
      return "El caudal Q debe ser un número positivo";
    case Status::NoFlowArea:
      return "La sección no tiene área mojada a esa profundidad";
    case Status::MissingFloodPlain:
      return "Incluya: Ancho (B) y Rugosidad (n) de la zona inundable";
    case Status::NegativeFloodRoughness:
      return "La rugosidad n de la zona inundable debe ser un número positivo";
    case Status::FloodPlainNarrowerThanChannel:
      return "El ancho B no puede ser menor que Tn. Ver Figura";
    case Status::OutOfNumberRange:
      return "Revise los datos de la sección: hay valores fuera de escala";
    case Status::SectionNotAccepted:
    case Status::AboveBankfull:
    case Status::WithinBanks:
    case Status::OutsideSection:
    case Status::PassCapReached:
      break;
  }
  return "No se encontró solución. Revise los datos de la sección";
}

}  // namespace orvandel::ui
