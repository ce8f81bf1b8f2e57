// The Spanish texts of a window's report, of its table export and of their files: the same for
// every window, since each window's own texts come from its control table.
#pragma once

#include <string_view>

#include "store/store_texts.h"

namespace orvandel::ui::report_texts {

inline constexpr std::string_view kDate = "Fecha";
inline constexpr std::string_view kWorkbook = "Libro";
inline constexpr std::string_view kRow = "Fila";
inline constexpr std::string_view kRowOf = "de";  // "Fila 3 de 12"
inline constexpr std::string_view kInputs = "Datos";
inline constexpr std::string_view kResults = "Resultados";
inline constexpr std::string_view kMessages = "Mensajes";
inline constexpr std::string_view kPlot = "Gráfico";
inline constexpr std::string_view kNoPlot = "La ventana aún no tiene un resultado que dibujar.";
inline constexpr std::string_view kQuantity = "Magnitud";
inline constexpr std::string_view kValue = "Valor";
inline constexpr std::string_view kUnit = "Unidad";

// Tables the window shows as rows of boxes: the cross-section by rows from the bed up, the reach
// by sections.
inline constexpr std::string_view kSectionTable = "Tabla de la sección transversal";
inline constexpr std::string_view kSectionTableKey = "Fila";
inline constexpr std::string_view kReachTable = "Tabla del perfil a lo largo del tramo";
inline constexpr std::string_view kReachTableKey = "Sección";
inline constexpr std::string_view kRatingTable = "Curva de descarga";

// The rating table's columns, with their units.
inline constexpr std::string_view kRatingColumns[] = {"Profundidad (m)", "Caudal (m³/s)",
                                                      "Área (m²)",       "Ancho superficial (m)",
                                                      "Velocidad (m/s)", "Froude"};

// Why a report or a table was not written; the file name follows in «».
inline constexpr std::string_view kNotWritten = "No se pudo guardar";
// The causes are those of every file the suite writes, told once (store/store_texts.h).
inline constexpr std::string_view kMissingFolder = store::texts::kMissingFolder;
inline constexpr std::string_view kReadOnly = store::texts::kReadOnly;
inline constexpr std::string_view kIsFolder = store::texts::kIsFolder;
inline constexpr std::string_view kOwnWorkbook =
    "es el libro de trabajo de la ventana; elija otro nombre.";
inline constexpr std::string_view kSuiteWorkbook =
    "es el libro de trabajo de otra ventana del programa; elija otro nombre.";
inline constexpr std::string_view kNotAFolder = store::texts::kNotAFolder;
inline constexpr std::string_view kNameTooLong = store::texts::kNameTooLong;
inline constexpr std::string_view kSystemError = store::texts::kSystemError;
inline constexpr std::string_view kNotPrinted = "No se pudo imprimir el informe.";
inline constexpr std::string_view kNoTables = "La ventana no tiene ninguna tabla que exportar.";

}  // namespace orvandel::ui::report_texts
