// The texts of the plots and rating tables every window draws: axis titles with their units,
// legends, annotation labels and what the plot window says before there is anything to draw.
#pragma once

#include <string_view>

namespace orvandel::ui::plot {

inline constexpr std::string_view kAcrossAxis = "Distancia al eje (m)";
inline constexpr std::string_view kElevationAxis = "Cota (m)";
inline constexpr std::string_view kDepthAxis = "Profundidad sobre el fondo (m)";
inline constexpr std::string_view kAbscissaAxis = "Abscisa (m)";
inline constexpr std::string_view kDischargeAxis = "Caudal (m³/s)";

inline constexpr std::string_view kOutlineLegend = "Sección";
inline constexpr std::string_view kSurveyLegend = "Levantamiento";
inline constexpr std::string_view kWaterLegend = "Superficie del agua";
inline constexpr std::string_view kCriticalLegend = "Profundidad crítica";
inline constexpr std::string_view kNormalLegend = "Profundidad normal";
inline constexpr std::string_view kBankfullLegend = "Nivel de banca llena";
inline constexpr std::string_view kFloodPlainLegend = "Zona inundable";
inline constexpr std::string_view kBedLegend = "Fondo";
inline constexpr std::string_view kScourLegend = "Fondo socavado";
// Beside a band of the rating curve where the capacity falls as the water rises.
inline constexpr std::string_view kCapacityDropLabel = "Capacidad decreciente";
inline constexpr std::string_view kDischargeLegend = "Caudal en flujo uniforme";

inline constexpr std::string_view kNormalLabel = "Yn";
inline constexpr std::string_view kCriticalLabel = "Yc";
inline constexpr std::string_view kHeightLabel = "h";
inline constexpr std::string_view kDiameterLabel = "D";
inline constexpr std::string_view kWaterLevelLabel = "Za";
inline constexpr std::string_view kDepthLabel = "Y";
inline constexpr std::string_view kBankfullLevelLabel = "Zn";
inline constexpr std::string_view kFloodWidthLabel = "B";
inline constexpr std::string_view kMetres = "m";

inline constexpr std::string_view kTrapezoidTitle = "Sección trapezoidal";
inline constexpr std::string_view kRectangleTitle = "Sección rectangular";
inline constexpr std::string_view kTriangleTitle = "Sección triangular";
inline constexpr std::string_view kPipeTitle = "Conducto circular";
inline constexpr std::string_view kNaturalTitle = "Sección natural No. ";
inline constexpr std::string_view kProfileTitle = "Perfil longitudinal";
inline constexpr std::string_view kRatingTitle = "Curva de descarga";
inline constexpr std::string_view kWithFloodPlain = " con zona inundable";

// The plot window before a first result, and after a request that ended without one.
inline constexpr std::string_view kNothingToDraw =
    "Sin resultados que dibujar: haga un cálculo en la ventana.";

}  // namespace orvandel::ui::plot
