// The texts every window shows the same way, whatever it computes.
#pragma once

#include <string_view>

namespace orvandel::ui {

// A result too large for the window's boxes (or beyond the range of the numbers) ends the
// request with this message; its box stays empty.
inline constexpr std::string_view kOutOfScaleMessage =
    "Los resultados quedan fuera de escala. Revise los datos.";

}  // namespace orvandel::ui
