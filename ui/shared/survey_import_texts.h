// The texts a window with a section table shows when it imports a field survey.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::ui::survey {

// "Levantamiento de 23 puntos: 15 filas, error de área máximo 0,8 %"
inline std::string ImportedMessage(std::string_view points, std::string_view rows,
                                   std::string_view percent) {
  return "Levantamiento de " + std::string(points) + " puntos: " + std::string(rows) +
         " filas, error de área máximo " + std::string(percent) + " %";
}

inline std::string LineMessage(std::string_view before, int line, std::string_view after) {
  return std::string(before) + std::to_string(line) + std::string(after);
}

inline constexpr std::string_view kTooFewPoints = "El levantamiento tiene menos de tres puntos";
inline constexpr std::string_view kNoChannel =
    "El levantamiento no tiene un punto bajo entre dos orillas más altas";
inline constexpr std::string_view kZeroTopElevation =
    "La orilla más baja está en la cota 0, que la tabla toma por una fila vacía: desplace las "
    "cotas";
inline constexpr std::string_view kTooManyLevels =
    "El levantamiento tiene más de 5000 cotas distintas bajo la orilla más baja: simplifíquelo";
inline constexpr std::string_view kUnreadableFile = "No se puede leer el archivo del levantamiento";
inline constexpr std::string_view kFileTooLarge =
    "El archivo del levantamiento es demasiado grande";
inline constexpr std::string_view kNoSectionTable = "Esta ventana no tiene tabla de sección";

// Around the line number of the point or line at fault.
inline constexpr std::string_view kNotFiniteBefore = "Número no válido en la línea ";
inline constexpr std::string_view kNotFiniteAfter = " del levantamiento";
inline constexpr std::string_view kStationsBefore = "Las abscisas retroceden en la línea ";
inline constexpr std::string_view kStationsAfter = " del levantamiento";
inline constexpr std::string_view kUnreadableBefore = "La línea ";
inline constexpr std::string_view kUnreadableAfter =
    " del levantamiento no tiene dos números, abscisa y cota";

}  // namespace orvandel::ui::survey
