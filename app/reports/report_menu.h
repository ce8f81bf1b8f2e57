// The menu entries that hand a window's results on: "Informe PDF…" (the report as a PDF file),
// "Imprimir…" (the same pages through the print dialog) and "Exportar tabla CSV…" (the window's
// tables for a spreadsheet). A file that could not be written, or a report that could not be
// printed, is said in the window's message label; nothing half-written is left.
#pragma once

#include <QMainWindow>

#include "common/form_model/form.h"

namespace orvandel::app {

// Adds the entries (object names "reportPdf", "printReport", "exportTable") to the window's
// menu "Archivo", making the menu when the window has none yet.
void AddReportMenu(QMainWindow& window, common::Form& form);

}  // namespace orvandel::app
