// The entries of the menu "Resultados" that run many requests at once: "Calcular el tramo…" in
// the reach windows (ui/natural/reach_run.h) and "Calcular todas las filas…" in a window that
// keeps its rows in a workbook (ui/shared/row_batch.h). Work that lasts over half a second shows
// a progress bar with a cancel button.
#pragma once

#include <QMenu>

namespace orvandel::app {

class FormWindow;
class Shell;

// Adds the entries the window's form takes (object names "runReach" and "everyRow").
void AddLongWorkActions(FormWindow& window, Shell& shell, QMenu& results);

}  // namespace orvandel::app
