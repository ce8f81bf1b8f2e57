// The texts the scour-and-profile window shows: captions, headings, messages and figures.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::ui::form3 {

inline constexpr std::string_view kFormCaption = "Orvandel Cauces naturales";
// What the window is for, as the menu of windows names it.
inline constexpr std::string_view kPurpose = "Perfil y socavación general a lo largo de un río";
inline constexpr std::string_view kNavigatorCaption = "Rio Negro";

// Workbook and sheet of the reach, one cross-section per row.
inline constexpr std::string_view kWorkbook = "C:\\Quenvaro\\Quenvaro.xls";
inline constexpr std::string_view kSheet = "'secciones '$";

// Buttons: "(Y?)" until the last section is computed, then "Perfiles"; an empty caption makes a
// button inert.
inline constexpr std::string_view kSectionCaption = "(Y?)";
inline constexpr std::string_view kProfileCaption = "Perfiles";
inline constexpr std::string_view kExitCaption = "Salir";

// Section block.
inline constexpr std::string_view kSectionsCaption = "No. Secciones";
inline constexpr std::string_view kSectionNumberCaption = "Seccion        No.";
inline constexpr std::string_view kAbscissaCaption = "Abscisa";
inline constexpr std::string_view kElevationHeading = "   Cota             Zi";
inline constexpr std::string_view kWidthHeading = " Ancho       Ti    ";
inline constexpr std::string_view kSectionHeading = "Cauce";
inline constexpr std::string_view kMainHeading = "Canal principal";
inline constexpr std::string_view kFloodHeading = "Zona inundable";
inline constexpr std::string_view kFloodWidthCaption = "  B   ";
inline constexpr std::string_view kFloodRoughnessCaption = "  n";
inline constexpr std::string_view kFinalDepthCaption = "Yfinal      ";
inline std::string GrainDiameterCaption() {
  return "Para calcular Socavación:" + std::string(36, ' ') + "Dmm?";
}

// Section table.
inline constexpr std::string_view kTableAbscissaHeading = "Abscisa    m";
inline constexpr std::string_view kTableLevelHeading = " Zagua     m";
inline constexpr std::string_view kTableVelocityHeading = "Vmedia   m/s";
inline constexpr std::string_view kTableScourHeading = " Ysoc       m";

inline std::string HelpText() {
  return "FLUJO EN CAUCES NATURALES" + std::string(98, ' ') +
         "Oprima (Y?) para calcular la Profundidad Normal y las características hidráulicas del "
         "cáuce.";
}

// Message labels: Label26 for the sections, Label5 for the profile.
inline constexpr std::string_view kIdleMessage = "Sistema métrico";

// The report's note beside a negative scour depth: "Sección 3: Ys = -0,35 m, ...".
inline constexpr std::string_view kNegativeScourNoteSection = "Sección";
inline constexpr std::string_view kNegativeScourNote =
    "m, negativa, se da tal como se calculó: un flujo así no socava su lecho.";
inline constexpr std::string_view kSectionCountOutOfRange =
    "El número de secciones debe estar entre 1 y 50";
inline constexpr std::string_view kFinalDepthMissing = "Incluya Y final";
inline constexpr std::string_view kNegativeGrainDiameter =
    "El diámetro Dmm no puede ser negativo. No se calculó la socavación";
inline constexpr std::string_view kScourWithoutRoughness =
    "La rugosidad n es cero: no se calculó la socavación. Oprima (Y?) con una rugosidad válida";
inline constexpr std::string_view kScourWithNegativeRoughness =
    "La rugosidad n es negativa: no se calculó la socavación. Oprima (Y?) con una rugosidad "
    "válida";

// Why the profile stopped at a section, before and after its number.
struct StopMessage {
  std::string_view before;
  std::string_view after;
};
inline std::string AtSection(const StopMessage& message, int section) {
  return std::string(message.before) + std::to_string(section) + std::string(message.after);
}
// In the profile phase "(Y?)" only reads a section: a section without flow is computed only by
// a new window's section phase.
inline constexpr StopMessage kNoComputedFlow = {
    "La sección ",
    " no tiene flujo calculado. Cierre y abra la ventana, y oprima (Y?) en cada sección, de la "
    "primera a la última"};
inline constexpr StopMessage kNoCriticalDepth = {
    "En la sección ",
    " la profundidad crítica queda por encima del cauce (Yc>h): el perfil se "
    "detuvo allí"};
inline constexpr StopMessage kDepthOutsideSection = {
    "En la sección ",
    " el nivel del perfil queda en el fondo o fuera de la sección: el perfil "
    "se detuvo allí. Revise Yfinal"};
inline constexpr StopMessage kFrictionEqualsBed = {
    "En la sección ", " la pendiente de fricción iguala a la del fondo: el perfil se detuvo allí"};
inline constexpr StopMessage kPassCap = {
    "En la sección ", " el perfil no llegó al final del tramo: el perfil se detuvo allí"};

// Figures: on opening, in-bank result, overflow, profile run, overflow without a flood plain.
inline constexpr std::string_view kOpeningFigure = "C:\\Quenvaro\\Cauces1.wmf";
inline constexpr std::string_view kInBankFigure = "C:\\programas\\figuras\\Cauces1.wmf";
inline constexpr std::string_view kOverflowFigure = "C:\\programas\\figuras\\Cauces.wmf";
inline constexpr std::string_view kProfileFigure = "C:\\Quenvaro\\Perfiles.wmf";

// Why a disarmed button does nothing: "(Y?)" once the reach is prepared, "Perfiles" before.
inline constexpr std::string_view kPrepareInert =
    "Las secciones del tramo ya se calcularon: oprima «Perfiles», o reabra la ventana (Archivo ▸ "
    "Reabrir la ventana) para calcularlas de nuevo.";
inline constexpr std::string_view kProfileInert =
    "Oprima «(Y?)» en cada sección, de la primera a la última, para armar «Perfiles».";

}  // namespace orvandel::ui::form3
