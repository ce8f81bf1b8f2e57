// The menu entry "Importar levantamiento…" of a window with a section table: a file dialog for
// a field survey, imported into the current row's table (ui/shared/survey_import.h).
#pragma once

#include <QMainWindow>

#include "common/form_model/form.h"

namespace orvandel::app {

// Adds the menu "Archivo" with the entry (object name "importSurvey") when the form has a
// section table; nothing otherwise. The outcome, or why the survey was refused, shows in the
// window's message label.
void AddSurveyMenu(QMainWindow& window, common::Form& form);

}  // namespace orvandel::app
