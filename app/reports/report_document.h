// A window's report laid out on A4 paper: the title, date, workbook and row, the inputs and
// results with their meanings and units, the messages and the window's tables on the first page
// (its type made smaller until they fit), then the window's plot drawn as vectors on the next.
// The same layout goes to a PDF file and to a printer.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

#include "common/form_model/form.h"
#include "ui/shared/report.h"

namespace orvandel::app {

// A4 portrait with the report's margins: what the PDF is, and what the print dialog offers first.
QPageLayout ReportPageLayout();

// Paints the report on the device's pages as they are laid out (the print dialog may have chosen
// another paper); false when the device could not be painted on.
bool PaintReport(QPagedPaintDevice& device, const ui::Report& report, QDate date);

// The report as the bytes of a PDF file.
QByteArray ReportPdf(const ui::Report& report, QDate date);

// Writes the report of the window's current request to a PDF file, whole or not at all. Returns
// "" when written, otherwise why not, in Spanish; a form that is not a window of the suite has no
// report.
QString SaveReport(const common::Form& form, const QString& path, QDate date);

}  // namespace orvandel::app
