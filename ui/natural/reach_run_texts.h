// What a reach computed in one step says when it stops.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::ui::reach_run_texts {

inline constexpr std::string_view kNotReachWindow =
    "esta ventana no calcula un tramo (Form2, Form4 o Form3 lo calculan)";
inline constexpr std::string_view kCannotReopen =
    "(Y?) está desactivado y la ventana no se pudo abrir de nuevo";
inline constexpr std::string_view kNoRows = "la ventana no muestra ninguna fila del libro";
inline constexpr std::string_view kRowNotKept =
    "la fila actual no se pudo guardar y el navegador no se movió";
inline constexpr std::string_view kNoDischarge = "no tiene caudal";
inline constexpr std::string_view kNoCriticalDepth =
    "la profundidad crítica de la última sección queda por encima de ella (Yc>h): escriba la "
    "profundidad inicial";
inline constexpr std::string_view kProfile = "Perfiles";
inline constexpr std::string_view kCancelled = "cálculo del tramo cancelado antes de «Perfiles»";

// "sección 4: <the window's message>"
inline std::string AtSection(int section, std::string_view message) {
  return "sección " + std::to_string(section) + ": " + std::string(message);
}

// The sheet ended at `section` before the downstream section `count`.
inline std::string ReachNotClosed(int section, int count) {
  return "la hoja termina en la sección " + std::to_string(section) +
         " sin llegar a la última del tramo (" + std::to_string(count) + ")";
}

}  // namespace orvandel::ui::reach_run_texts
