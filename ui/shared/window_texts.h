// The texts every window shows the same way, whatever it computes.
#pragma once

#include <string_view>

namespace orvandel::ui {

// A result too large for the window's boxes (or beyond the range of the numbers) ends the
// request with this message; its box stays empty.
inline constexpr std::string_view kOutOfScaleMessage =
    "Los resultados quedan fuera de escala. Revise los datos.";

// Why a button without caption does nothing, where its window says no more.
inline constexpr std::string_view kInertButton =
    "El botón está desarmado: no calcula nada en este paso de la ventana.";
// Where a cell of a window's table stands, told after its quantity: "Cota Zi de la fila 3",
// "Velocidad media en la sección 7"; and the word before the last of a box's marks
// ("M1, M2, S1 o S2").
inline constexpr std::string_view kCrossSectionPlace = "la fila";
inline constexpr std::string_view kReachPlace = "la sección";
inline constexpr std::string_view kLastMarkLink = "o";

}  // namespace orvandel::ui
