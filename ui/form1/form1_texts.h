// The texts the uniform-flow window shows: captions, instruction texts, messages, marks and
// figures. Kept in their own namespace so they never meet another window's texts of the same
// name.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::ui::form1 {

inline constexpr std::string_view kFormCaption = "Orvandel   Zorbito en Flujo Uniforme";
inline constexpr std::string_view kTitle = "ZORBITO EN FLUJO UNIFORME";
// What the window is for, as the menu of windows names it.
inline constexpr std::string_view kPurpose =
    "Flujo uniforme en canales prismáticos y conductos circulares";

// Buttons. The action buttons carry the mode: an empty caption makes a button inert.
inline constexpr std::string_view kTrapezoidal = "TRAPEZOIDAL";
inline constexpr std::string_view kTriangular = "TRIANGULAR";
inline constexpr std::string_view kRectangular = "RECTANGULAR";
inline constexpr std::string_view kCircularType = "CIRCULAR";
inline constexpr std::string_view kToPrismatic = "Tp";
inline constexpr std::string_view kToCircular = "Cr";
inline constexpr std::string_view kExit = "Salir";
inline constexpr std::string_view kDepthButton = "Yn?";
inline constexpr std::string_view kDischargeButton = "Q ?";

// Entry columns.
inline constexpr std::string_view kRoughness = "Rugosidad";
inline constexpr std::string_view kSlope = "Pendiente";
inline constexpr std::string_view kBase = "Base";
inline constexpr std::string_view kSideSlope = "Talud";
inline constexpr std::string_view kHeight = "Altura (opcional)";
inline constexpr std::string_view kFloodWidth = "Ancho zona";
inline constexpr std::string_view kDiameter = "Diametro";
inline constexpr std::string_view kMainChannelHead = "CANAL PRINCIPAL";
inline constexpr std::string_view kFloodZoneHead = "ZONA INUNDABLE  (opcional)";
inline constexpr std::string_view kBankfullCapacity = "Q lleno";
inline constexpr std::string_view kMaxDischarge = "Q Máximo";
inline constexpr std::string_view kDischargeRatio = "Q/Qlleno";
inline constexpr std::string_view kDepthRatio = "Yn/D";
inline constexpr std::string_view kVelocityRatio = "Vn/Vlleno";

// Result grid: row labels as designed, blanks included, and the heads of an overflow.
inline constexpr std::string_view kDischargeRow = "    Caudal                Q";
inline constexpr std::string_view kDepthRow = " Profundidad          Yn";
inline constexpr std::string_view kVelocityRow = "  Velocidad             Vn";
inline constexpr std::string_view kWidthRow = "    Ancho                T";
inline constexpr std::string_view kCriticalDepthRow = "  Y critica               Yc";
inline constexpr std::string_view kCriticalVelocityRow = "  V critica               Vc";
inline constexpr std::string_view kFroudeRow = "Froude";
inline constexpr std::string_view kSectionHead = "Canal";
inline constexpr std::string_view kMainHead = "Canal principal";
inline constexpr std::string_view kFloodHead = "Planicie inundable";

// Marks written into result boxes where no number stands.
inline constexpr std::string_view kUnlimited = "Sin límite";
inline constexpr std::string_view kCriticalAboveBanks = "Yc > h ";
inline constexpr std::string_view kSupercritical = "Fr > 1";
inline constexpr std::string_view kSubcritical = "Fr < 1";
inline constexpr std::string_view kFullRatio = "1.00";
inline constexpr std::string_view kNoWidth = "0.00";

// Instruction texts: runs of blanks push the next piece onto a new line of the label.
inline std::string PrismaticHint() {
  return "Entre los datos del CANAL PRINCIPAL y la ZONA INUNDABLE y oprima:" +
         std::string(130, ' ') + "Yn? para calcular Ynormal" + std::string(41, ' ') +
         "Q? para calcular el Caudal";
}
inline std::string CircularHint() {
  return "Registre los datos del canal y luego:" + std::string(109, ' ') +
         "Yn? para calcular Ynormal," + std::string(41, ' ') + "Q? para calcular el CAUDAL.";
}
inline std::string DepthRequestHint() {
  return "Dado el Caudal calcule Ynormal:" + std::string(114, ' ') +
         "Incluya el valor del CAUDAL (m3/s ) en la casilla correspondiente y luego oprima Yn?";
}
inline std::string PrismaticDischargeHint() {
  return "DADO Yn CALCULE EL CAUDAL." + std::string(194, ' ') +
         "Incluya el valor de la Profundidad Yn en la casilla correspondiente y luego oprima Q?";
}
inline std::string CircularDischargeHint() {
  return "Dado Ynormal calcule el caudal:" + std::string(114, ' ') +
         "Incluya el valor de Yn en la casilla correspondiente y luego oprima Q?";
}

// Message label.
inline constexpr std::string_view kChooseType = "SELECCIONE EL TIPO DE CANAL";
inline constexpr std::string_view kNoSection =
    "Por favor defina los valores de la Sección Transversal.";
inline constexpr std::string_view kNoRoughness = "Falta la Rugosidad";
inline constexpr std::string_view kNoPrismaticSlope = "No hay pendiente. No hay Yn";
inline constexpr std::string_view kNoFloodPlain =
    "Por favor incluya en las casillas correspondientes los valores de:  Ancho de zona "
    "inundable y Rugosidad.";
inline constexpr std::string_view kOverflow = "HAY DESBORDAMIENTO";
inline constexpr std::string_view kNoPipeSlope = "Falta la pendiente";
inline constexpr std::string_view kNoDiameter = "Falta el diámetro";
inline constexpr std::string_view kNoDischarge = "Falta el caudal";
inline constexpr std::string_view kAboveMaximum =
    "El Caudal no puede ser mayor que Qm. Disminuya el Caudal y oprima Yn?";
inline constexpr std::string_view kNoDepth = " Falta la Profundidad Yn";
inline constexpr std::string_view kFullPipe = "Tubo lleno";
inline constexpr std::string_view kDepthAboveDiameter =
    "Yn debe ser menor que el diámetro. Disminuya el valor de Yn ";

// Entries that no channel can have, and searches that found no end.
inline constexpr std::string_view kNegativeRoughness = "La rugosidad no puede ser negativa";
inline constexpr std::string_view kNegativeSlope = "La pendiente no puede ser negativa";
inline constexpr std::string_view kNegativeBase = "La base no puede ser negativa";
inline constexpr std::string_view kNegativeSideSlope = "El talud no puede ser negativo";
inline constexpr std::string_view kNegativeHeight = "La altura no puede ser negativa";
inline constexpr std::string_view kNegativeDischarge = "El caudal no puede ser negativo";
inline constexpr std::string_view kNegativeDepth = "La profundidad Yn no puede ser negativa";
inline constexpr std::string_view kNegativeDiameter = "El diámetro no puede ser negativo";
inline constexpr std::string_view kNegativeFloodWidth =
    "El ancho de la zona inundable no puede ser negativo";
inline constexpr std::string_view kNegativeFloodRoughness =
    "La rugosidad de la zona inundable no puede ser negativa";
// Followed by the bank-full top width and its unit.
inline constexpr std::string_view kNarrowFloodPlain =
    "El ancho de la zona inundable debe ser mayor que el ancho del canal lleno: ";
inline constexpr std::string_view kNoConvergence = "El cálculo no converge. Revise los datos.";

// Section figures, by bare file name.
inline constexpr std::string_view kTrapezoidFigure = "Ctrape1.wmf";
inline constexpr std::string_view kTriangleFigure = "Ctrian1.wmf";
inline constexpr std::string_view kRectangleFigure = "Crectg1.wmf";
inline constexpr std::string_view kTrapezoidFloodFigure = "Ctrapez.wmf";
inline constexpr std::string_view kTriangleFloodFigure = "Ctrian.wmf";
inline constexpr std::string_view kRectangleFloodFigure = "Crectg.wmf";
inline constexpr std::string_view kLowPipeFigure = "circulo.wmf";
inline constexpr std::string_view kMiddlePipeFigure = "circulo2.wmf";
inline constexpr std::string_view kHighPipeFigure = "circulo3.wmf";

// Why a disarmed button does nothing: the two pairs of depth and discharge buttons serve one kind
// of channel each.
inline constexpr std::string_view kPrismaticButtonInert =
    "Este botón calcula un canal prismático: oprima primero el botón del tipo de canal "
    "(«TRAPEZOIDAL» o «Tp»).";
inline constexpr std::string_view kCircularButtonInert =
    "Este botón calcula un conducto circular: oprima primero «CIRCULAR» o «Cr».";
// Joins, in an entry box's tooltip, what it holds for a channel and what for a pipe.
inline constexpr std::string_view kPipeModeLink = "; en el conducto circular, ";

}  // namespace orvandel::ui::form1
