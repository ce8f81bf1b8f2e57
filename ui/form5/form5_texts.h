// The texts the natural-channel window shows: captions, headings, messages, marks and figures.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::ui::form5 {

inline constexpr std::string_view kFormCaption = "Orvandel.   Cauces Naturales";
// What the window is for, as the menu of windows names it.
inline constexpr std::string_view kPurpose =
    "Sección natural: caudal, profundidad normal y desborde";
inline constexpr std::string_view kNavigatorCaption = "Flujo uniforme";

// Workbook and sheet of the window's sections, one cross-section per row.
inline constexpr std::string_view kWorkbook = "rios.xls";
inline constexpr std::string_view kSheet = "Zorbito$";

// Button captions: the last request is the one in parentheses; "?" still works, an empty
// caption makes the button inert.
inline constexpr std::string_view kDischargeCaption = "Q?";
inline constexpr std::string_view kDepthCaption = "Y?";
inline constexpr std::string_view kDischargeDoneCaption = "(Q?)";
inline constexpr std::string_view kDepthDoneCaption = "(Y?)";
inline constexpr std::string_view kArmedCaption = "?";
inline constexpr std::string_view kExitCaption = "Salir";

// Headings, padded with blanks so that their second word wraps onto a second line.
inline constexpr std::string_view kSectionsCaption = "No. Secciones";
inline constexpr std::string_view kSectionNumberCaption = "Seccion           No.";
inline constexpr std::string_view kElevationHeading = "  Cota              Zi";
inline constexpr std::string_view kWidthHeading = " Ancho            Ti";
inline constexpr std::string_view kSectionHeading = "Cauce";
inline constexpr std::string_view kMainHeading = "Canal         principal";
inline constexpr std::string_view kFloodHeading = "Zona         inundable";

inline std::string HelpText() {
  return "Oprima (Q?) para calcular el caudal y las características hidráulicas del cáuce." +
         std::string(130, ' ') +
         "Oprima (Y?) para calcular la Profundidad Normal y las características hidráulicas del "
         "cáuce.";
}

// Message label.
// The overflow message, the marks and the figure of an overflow without a flood plain are those
// of every natural-section window (natural_texts.h).
inline constexpr std::string_view kIdleMessage = "Sistema métrico";

// Figures: in-bank, overflow by discharge, overflow by depth, and the small emblem.
inline constexpr std::string_view kInBankFigure = "Cauces1.wmf";
inline constexpr std::string_view kOverflowByDischargeFigure = "Cauces.wmf";
inline constexpr std::string_view kOverflowByDepthFigure = "C:\\programas\\figuras\\Cauces.wmf";
inline constexpr std::string_view kEmblemFigure = "SUMMER.wmf";

// Why "Q?" and "Y?" do nothing once the last section of the reach was computed.
inline constexpr std::string_view kLastSectionInert =
    "La última sección del tramo ya se calculó: reabra la ventana (Archivo ▸ Reabrir la ventana) "
    "para calcular de nuevo.";

}  // namespace orvandel::ui::form5
