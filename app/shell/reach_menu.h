// The menu entry "Importar tramo…" of a reach window (Form2, Form4, Form3): a file dialog for a
// surveyed reach (ui/natural/reach_import.h), read away from the window behind a progress
// dialog that can cancel it, then, when the sheet has rows, a question whether the sections go
// after them or in their place, naming how many rows would go; then one save.
#pragma once

#include <QMainWindow>

#include "common/form_model/form.h"

namespace orvandel::app {

// Adds the entry (object name "importReach") to the menu "Archivo" when the form takes a reach;
// nothing otherwise. The outcome, or why the reach was refused, shows in the window's message
// label.
void AddReachMenu(QMainWindow& window, common::Form& form);

}  // namespace orvandel::app
