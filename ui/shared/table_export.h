// A window's tables as CSV for a spreadsheet or a script, and the safe writing of any exported
// file (the table or the desktop's PDF report).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "ui/shared/report.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// The report's tables, then its rating table, each as a header row of names with their units
// and one row per row, section or depth; a blank line between tables. A number shown with a
// decimal comma is written with a period, whatever the user's settings; any other text (a
// profile type) as it stands, quoted where it holds a comma, a quote or a line break, and behind
// an apostrophe where a spreadsheet would take it for a formula ("=1+1").
std::string TablesCsv(const Report& report);

// Writes the whole file or nothing: the bytes go to a temporary file beside it, renamed over
// the target once complete. Returns "" when written, otherwise why not, in Spanish.
std::string SaveExport(const std::filesystem::path& path, std::string_view bytes);

// SaveExport for a file of the window's: the workbook the window keeps its rows in is never
// replaced by an export, which would lose every row of it.
std::string SaveWindowExport(const WindowBase& window, const std::filesystem::path& path,
                             std::string_view bytes);

// The window's tables into a CSV file; "" when written, otherwise why not. A window with no
// table to export writes nothing.
std::string ExportTables(const WindowBase& window, const std::filesystem::path& path);

}  // namespace orvandel::ui
