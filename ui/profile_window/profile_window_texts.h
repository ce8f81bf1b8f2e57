// The texts the two longitudinal-profile windows show: captions, headings, messages, marks and
// figures. The river window (Form2) and the canal window (Form4) differ only in their title, help
// text, sheet, navigator caption and slope column.
#pragma once

#include <string>
#include <string_view>

#include "core/natural/status.h"
#include "core/profile/status.h"

namespace orvandel::ui::profile_window {

// Both windows keep their reaches in one workbook, one sheet each.
inline constexpr std::string_view kWorkbook = "C:\\Programas\\Datos\\Rios.xls";

// What each window is for, as the menu of windows names it: their titles are their bare names.
inline constexpr std::string_view kForm2Purpose = "Perfil de flujo a lo largo de un cauce natural";
inline constexpr std::string_view kForm4Purpose =
    "Perfil de flujo a lo largo de un canal prismático";

inline constexpr std::string_view kForm2Title = "Form2";
inline constexpr std::string_view kForm2Sheet = "Persecc$";
inline constexpr std::string_view kForm2Navigator = "Perfiles en cauces";
inline constexpr std::string_view kForm2SlopeColumn = "Si";

inline constexpr std::string_view kForm4Title = "Form4";
inline constexpr std::string_view kForm4Sheet = "Percanal$";
inline constexpr std::string_view kForm4Navigator = "Perfiles de zorbito";
inline constexpr std::string_view kForm4SlopeColumn = "So";

// The 98 blanks make the help label wrap so that its second sentence starts on a line of its own.
inline std::string Form2HelpText() {
  return "FLUJO EN CAUCES NATURALES" + std::string(98, ' ') +
         "Oprima (Y?) para calcular la Profundidad Normal y las características hidráulicas del "
         "cauce.";
}
inline std::string Form4HelpText() {
  return "PERFILES LONGITUDINALES EN ZORBITO PRISMATICOS DE SECCION TRAPEZOIDAL, RECTANGULAR O "
         "TRIANGULAR." +
         std::string(98, ' ') +
         "Oprima (Y?) para calcular la Profundidad Normal y las características hidráulicas del "
         "canal.";
}

// Buttons: "(Y?)" prepares a section until the last one disarms it; "Perfiles" is armed then.
inline constexpr std::string_view kPrepareCaption = "(Y?)";
inline constexpr std::string_view kProfileCaption = "Perfiles";
inline constexpr std::string_view kExitCaption = "Salir";

// Labels of the header, the section table, the flood plain and the profile table; the blanks
// make the two-word headings wrap onto two lines.
inline constexpr std::string_view kSectionNumberCaption = "Seccion        No.";
inline constexpr std::string_view kSectionsCaption = "No. Secciones";
inline constexpr std::string_view kDischargeCaption = "Caudal";
inline constexpr std::string_view kRoughnessCaption = "Rugosidad";
inline constexpr std::string_view kNormalDepthCaption = "Yn final";
inline constexpr std::string_view kSlopeCaption = "Pendiente";
inline constexpr std::string_view kCriticalDepthCaption = "Yc final";
inline constexpr std::string_view kStartDepthCaption = "Yinicial";
inline constexpr std::string_view kBedHeading = "   Z fondo         m";
inline constexpr std::string_view kWidthHeading = " Ancho          m";
inline constexpr std::string_view kAbscissaHeading = " Abscisa          m";
inline constexpr std::string_view kTypeHeading = "Perfil     Tipo";
inline constexpr std::string_view kLevelHeading = " Z agua      m";
inline constexpr std::string_view kVelocityHeading = "V media     m/s";
inline constexpr std::string_view kFloodPlainCaption = "ZONA INUNDABLE:";
inline constexpr std::string_view kFloodWidthCaption = "Ancho:";
inline constexpr std::string_view kFloodRoughnessCaption = "Rugosidad";

// Messages. The overflow message, the mark of a critical depth above the section and the figure
// of an overflow without a flood plain are those of every natural-section window
// (natural_texts.h).
inline constexpr std::string_view kMissingStartDepth = "Incluya Y inicial";

// Figures: in-bank flow (also at opening), overflow, emblem.
inline constexpr std::string_view kInBankFigure = "C:\\programas\\figuras\\Cauces1.wmf";
inline constexpr std::string_view kOverflowFigure = "C:\\programas\\figuras\\Cauces.wmf";
inline constexpr std::string_view kEmblemFigure = "C:\\programas\\figuras\\SUMMER.wmf";

// Whether a refusal of a section concerns its table (equal or falling elevations, narrowing or
// negative widths, figures out of scale): those replace the flood-plain caption in Label26, every
// other refusal is shown in the message label.
bool IsTableMessage(natural::Status status);

// Why a profile run stopped at section `station`, naming the section.
std::string RunMessage(profile::Status status, int station);

// Why a disarmed button does nothing: "(Y?)" once the reach is prepared, "Perfiles" before.
inline constexpr std::string_view kPrepareInert =
    "Las secciones del tramo ya se prepararon: oprima «Perfiles», o reabra la ventana (Archivo ▸ "
    "Reabrir la ventana) para prepararlas de nuevo.";
inline constexpr std::string_view kProfileInert =
    "Oprima «(Y?)» en cada sección, de la primera a la última, para armar «Perfiles».";

}  // namespace orvandel::ui::profile_window
