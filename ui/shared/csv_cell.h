// One cell of a CSV file the suite writes (table export, rating table, plot), safe to open in a
// spreadsheet: quoted where it holds a comma, a quote or a line break, and behind an apostrophe
// where the spreadsheet would take it for a formula.
#pragma once

#include <string>
#include <string_view>

namespace orvandel::ui {

// The text as a spreadsheet's CSV import reads it: without the blanks, control characters and
// invisible characters it skips in front (NUL and the other C0 controls, DEL, the C1 controls,
// no-break and other Unicode spaces, zero-width characters, the byte-order mark).
std::string_view VisibleStart(std::string_view text);

// True when a spreadsheet would evaluate the text: it starts, once its invisible front is
// skipped, with "=", "+", "-" or "@" and is not a plain number (with a period or the given
// decimal separator), or it starts with a tab or a carriage return.
bool ReadsAsFormula(std::string_view text, char separator);

// The cell's text, behind an apostrophe where it reads as a formula, quoted where needed.
std::string CsvCell(std::string_view text, char separator);

}  // namespace orvandel::ui
