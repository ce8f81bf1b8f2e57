// The driver's commands over many rows: "batch BUTTON FILE.csv [--guardar]" (the button's request
// on every row of the workbook, ui/shared/row_batch.h) and "run-reach Y|normal|critica" (the
// reach computed in one step, ui/natural/reach_run.h).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "common/form_model/form.h"
#include "ui/natural/reach_run.h"

namespace orvandel::cli {

// Progress on `err`, a line rewritten in place, only when it is the terminal's standard error.
ui::BatchProgress TerminalProgress(std::ostream& err, std::string_view what);

// Runs "batch" with the words after the command; false with `error` set when the line is refused.
// Refused rows are said in one "aviso:" line on `err`.
bool RunBatch(common::Form& form, std::string_view words, std::ostream& err, std::string& error);

// Reads "Y|normal|critica"; false with `error` set when it does not read.
bool ParseRunReach(std::string_view words, ui::ReachRunRequest& request, std::string& error);

}  // namespace orvandel::cli
