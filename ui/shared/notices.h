// What tells the engineer the truth around a window's own rules, composed once for the shell,
// the report and the driver: results shown beside inputs they were not computed from, entries
// that do not read whole as numbers, and sections whose capacity falls as the water rises.
#pragma once

#include <string>
#include <string_view>

#include "core/natural/capacity_drops.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// "Se lee como 3": how a box's text that does not read whole is taken.
std::string UnreadNotice(std::string_view text);

// "Caudal: «3,3», leído como 3", for the report.
std::string UnreadReportLine(const WindowBase& window, std::string_view box);

// "Se toma como 0,35": the value a run took in place of the one typed.
std::string TakenNotice(const TakenInput& taken);

// "Profundidad Yinicial: «0,2», tomado como 0,35", for the report.
std::string TakenReportLine(const WindowBase& window, const TakenInput& taken);

// "La capacidad disminuye al subir el nivel entre 101,00 y 101,20 m: la profundidad normal puede
// no ser única".
std::string CapacityDropNotice(const natural::CapacityDrop& drop);

// "Calculado con Caudal = 60 m³/s; pulse «(Y?)» para calcular de nuevo": the inputs of a stale
// result as they were when it was computed (those changed since), for its tooltip.
std::string StaleNotice(const WindowBase& window, std::string_view result);

// "Caudal: 60 → 80 m³/s", a changed input with its text then and now, for the report.
std::string ChangedInputLine(const WindowBase& window, const ChangedInput& input);

// The heading of the report's lines of changed inputs.
inline constexpr std::string_view kStaleResultsHeading = "Resultados de datos anteriores:";
// What the plot window's title adds while the drawing is of earlier data.
inline constexpr std::string_view kStalePlotTitle = " (datos anteriores)";

}  // namespace orvandel::ui
