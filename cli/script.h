// The headless driver: runs one window from a script of typed texts, clicks and record moves,
// and prints what the window shows as one JSON object per "dump".
//
//   type NAME TEXT   the user types TEXT into box NAME (TEXT may be empty or hold blanks)
//   click NAME       the user presses button NAME
//   move first|previous|next|last
//   dump             every control's name and text; a picture's figure name
//   plot FILE        the plot of the window's last result, as CSV (serie,x_m,y_m)
//   dxf FILE         the same plot as a DXF drawing in metres, a layer per series
//   rating FILE      the rating table of its section, as CSV (y_m,Q_m3s,A_m2,T_m,V_ms,Fr)
//   import FILE      a field survey (CSV: station, elevation) into the current row's section
//                    table; a refused survey changes nothing and is a refused line
//   export FILE      the window's tables (section or profile table, rating table) as CSV: a
//                    header of names with units, numbers with a period
//   check            one JSON line of what tells the truth around the window: results of
//                    inputs changed since ("stale"), entries that do not read whole as numbers
//                    ("unread", with what they read as), buttons that do nothing ("inert") and
//                    the bands where the section's capacity falls as the water rises
//   reopen           the window keeps its row as a close does and opens afresh on that row
//   batch BUTTON FILE.csv [--guardar]
//                    the button's request on every row of the workbook, each as if the window
//                    had just been opened on it, as CSV; --guardar keeps every row's results in
//                    one save (batch_commands.h)
//   run-reach Y|normal|critica
//                    the reach in one step: "(Y?)" on every row from the first, the start depth
//                    and "Perfiles" (ui/natural/reach_run.h)
//   standard-step FILE [--regimen subcritico|supercritico|mixto] [--aguas-abajo Y|normal|critica]
//                    [--aguas-arriba Y|normal|critica] [--coeficientes C:E]
//                    a reach window's profile by the standard step between its prepared
//                    sections, as CSV, on a copy of its state (standard_step_output.h)
//   close            the window closes normally, as at the end of the script
//
// A line that types an entry not read whole, presses a button that does nothing, or computes a
// section whose capacity falls as the water rises, prints an "aviso:" line on standard error;
// the exit status stays what it would be.
//
// Blank lines and lines starting with '#' are ignored; control names match in any letter case.
// Pressing a button that ends the program ends the run at once. However the run ends (the end
// of the script, "close", "Salir", a refused line, a stop signal) the window keeps its current
// row as a normal close does, and the exit status says whether it could.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "common/form_model/form.h"

namespace orvandel::cli {

constexpr int exitOk = 0;
constexpr int exitInternal = 1;
constexpr int exitUsage = 2;     // a command line, script or line refused
constexpr int exitNotSaved = 3;  // the current row could not be kept in its workbook
constexpr int exitSignal = 128;  // plus the number of the stop signal that ended the run

// The text as a JSON string literal, quotes included; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

// One line: a JSON object with every control's name and text, in the window's order.
std::string Dump(const common::Form& form);

// One line: a JSON object with the stale results, the entries not read whole, the inert buttons
// and the capacity drops of the window as it stands.
std::string Check(const common::Form& form);

// Builds the window afresh and loads it, for "reopen"; the driver gives one.
using Reopener = std::function<common::Form*()>;

// Runs the script on a loaded window; returns the exit status. Without a reopener, "reopen" is a
// refused line.
int RunScript(common::Form& form, std::istream& script, std::ostream& out, std::ostream& err,
              const Reopener& reopen = {});

// orvandel-cli [--data-dir DIR] WINDOW [SCRIPT]; SCRIPT absent reads the standard input.
int Main(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace orvandel::cli
