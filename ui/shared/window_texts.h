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

}  // namespace orvandel::ui
