// The Spanish texts of the profiles for several discharges and of the uncertainty bands.
#pragma once

#include <string_view>

namespace orvandel::ui::flood_texts {

inline constexpr std::string_view kFloodTitle = "Perfiles para varios caudales";
inline constexpr std::string_view kUnprepared =
    "no se ha preparado con (Y?): oprima (Y?) en cada sección del tramo";
inline constexpr std::string_view kNoReach =
    "esta ventana no tiene un tramo: los perfiles se calculan en Form2, Form4 y Form3";
inline constexpr std::string_view kReportHeader = "Sección  Q (m³/s)  Cota (m)  V (m/s)  Tipo";
inline constexpr std::string_view kReportScourColumn = "  Ys (m)";
inline constexpr std::string_view kBandTitle = "Incertidumbre del perfil";
inline constexpr std::string_view kBandLegend = "Banda del 5 % al 95 %";
inline constexpr std::string_view kMedianLegend = "Mediana";
inline constexpr std::string_view kSectionBandTitle = "Incertidumbre de la profundidad normal";
inline constexpr std::string_view kNoSectionStudy =
    "esta ventana no calcula la incertidumbre: se calcula en Form1, Form5, Form2, Form4 y Form3";

}  // namespace orvandel::ui::flood_texts
