// The texts a reach window shows when it imports a surveyed reach, or refuses one.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::ui::reach_import {

inline std::string Quoted(std::string_view column) {
  return "\u00AB" + std::string(column) + "\u00BB";
}

// "Sección 3, línea 25 del archivo: "
inline std::string SectionLine(int section, int line) {
  std::string where = section > 0 ? "Sección " + std::to_string(section) + ", línea " : "Línea ";
  return where + std::to_string(line) + " del archivo del tramo: ";
}

// "7 secciones", "1 sección".
inline std::string Sections(int sections) {
  return std::to_string(sections) + (sections == 1 ? " sección" : " secciones");
}

// The first line of the message of an import: "Tramo importado: 7 secciones en las filas 4 a
// 10." or "... en lugar de las 12 filas de la hoja."
inline std::string AppendedHeading(int sections, int firstRow, int lastRow) {
  return "Tramo importado: " + Sections(sections) +
         (firstRow == lastRow
              ? " en la fila " + std::to_string(firstRow)
              : " en las filas " + std::to_string(firstRow) + " a " + std::to_string(lastRow)) +
         ".";
}
inline std::string ReplacedHeading(int sections, int rowsBefore) {
  return "Tramo importado: " + Sections(sections) + " en lugar de " +
         (rowsBefore == 1 ? std::string("la fila")
                          : "las " + std::to_string(rowsBefore) + " filas") +
         " de la hoja.";
}
inline constexpr std::string_view kRiverStationing =
    "Las abscisas decrecían aguas abajo (abscisado del río): se tomaron como distancias desde la "
    "sección 1.";
// "Sección 2: Levantamiento de 63 puntos: 15 filas, error de área máximo 0,5 %, error de caudal
// máximo 0,8 %"
inline std::string SectionFidelity(int section, std::string_view surveyLine,
                                   std::string_view dischargePercent) {
  return "Sección " + std::to_string(section) + ": " + std::string(surveyLine) +
         ", error de caudal máximo " + std::string(dischargePercent) + " %";
}

// The question before the sections are written into a sheet that has rows: after them, or in
// their place.
inline std::string RowsQuestion(int rows, int sections) {
  const std::string held = rows == 1 ? std::string("1 fila") : std::to_string(rows) + " filas";
  const bool one = sections == 1;
  return "La hoja tiene " + held + ". ¿Añadir " +
         (one ? std::string("la sección") : "las " + std::to_string(sections) + " secciones") +
         " del tramo después de " + (rows == 1 ? "ella" : "ellas") + ", o reemplazar " +
         (rows == 1 ? "esa fila" : "esas " + std::to_string(rows) + " filas") + " por " +
         (one ? "la sección" : "las secciones") + "? Las filas reemplazadas se pierden.";
}
inline std::string ReplaceButton(int rows) {
  return rows == 1 ? "Reemplazar 1 fila" : "Reemplazar " + std::to_string(rows) + " filas";
}
inline constexpr std::string_view kAppendButton = "Añadir después";
inline constexpr std::string_view kReading = "Leyendo el tramo…";
inline constexpr std::string_view kCancel = "Cancelar";

// Refusals.
inline constexpr std::string_view kNotReachWindow = "Esta ventana no toma un tramo";
inline constexpr std::string_view kNoSheet =
    "La ventana no tiene abierta su hoja de secciones: el tramo no se puede guardar";
inline constexpr std::string_view kNotSaved =
    "El tramo no se guardó en el libro: no se escribió ninguna fila";
inline constexpr std::string_view kUnreadableFile = "No se puede leer el archivo del tramo";
inline constexpr std::string_view kFileTooLarge = "El archivo del tramo es demasiado grande";
inline constexpr std::string_view kEmpty =
    "El archivo del tramo no tiene una fila de títulos seguida de puntos";
inline std::string MissingColumn(std::string_view column) {
  return "Al archivo del tramo le falta la columna " + Quoted(column);
}
inline constexpr std::string_view kMissingFields = "falta la sección, la estación o la cota";
inline std::string NotANumber(std::string_view column) {
  return Quoted(column) + " falta o no es un número";
}
inline constexpr std::string_view kSectionAgain =
    "la sección vuelve a aparecer después de otra; los puntos de una sección van seguidos";
inline std::string DifferingValue(std::string_view column) {
  return Quoted(column) + " difiere del valor de la primera línea de la sección";
}
inline constexpr std::string_view kAbscissasNotInOrder =
    "las abscisas de las secciones no crecen ni decrecen de una a la siguiente";
inline std::string TooManySections(int limit, std::string_view window, int line) {
  return "El tramo tiene más de " + std::to_string(limit) + " secciones, las que toma " +
         std::string(window) + " (la sección " + std::to_string(limit + 1) +
         " empieza en la línea " + std::to_string(line) + ")";
}

// Why a section's points make no table.
inline constexpr std::string_view kTooFewPoints = "la sección tiene menos de tres puntos";
inline constexpr std::string_view kNotFinite = "número no válido";
inline constexpr std::string_view kStationsBack = "la estación retrocede respecto de la anterior";
inline constexpr std::string_view kNoChannel =
    "la sección no tiene un punto bajo entre dos orillas más altas";
inline constexpr std::string_view kZeroTopElevation =
    "la orilla más baja está en la cota 0, que la tabla toma por una fila vacía: desplace las "
    "cotas";
inline constexpr std::string_view kTooManyLevels =
    "la sección tiene más de 5000 cotas distintas bajo la orilla más baja: simplifíquela";
inline constexpr std::string_view kUnreadableLine = "la línea no se puede leer";

}  // namespace orvandel::ui::reach_import
