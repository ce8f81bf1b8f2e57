// The "standard-step FILE [options]" command of the driver: the profile of a reach window's
// sections by the standard step method, written as CSV beside the window's own direct step. It
// runs on a copy of the sections the window's "(Y?)" presses prepared and of the abscissas it
// shows; the window's boxes and workbook never change.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "common/form_model/form.h"
#include "ui/natural/standard_step_reach.h"

namespace orvandel::cli {

struct StandardStepRequest {
  std::string path;
  ui::StandardStepRequest run;  // regime, ends and coefficients; ends not given take the defaults
};

// The words after "standard-step": the file, then --regimen subcritico|supercritico|mixto,
// --aguas-abajo Y|normal|critica, --aguas-arriba Y|normal|critica and --coeficientes C:E, each
// followed by its value (Y a depth in metres, C and E the contraction and expansion
// coefficients, all with a period). False, with the reason, for a line that cannot be used.
bool ParseStandardStep(std::string_view words, StandardStepRequest& request, std::string& error);

// Runs the request on the window and writes the CSV whole, or nothing. A window without reach
// sections, a reach the method cannot run and a file that cannot be written return false with
// the reason; sections set to critical depth for want of a root, several critical depths and a
// level over the banks without a flood plain are said on `warnings`.
bool WriteStandardStep(const common::Form& form, const StandardStepRequest& request,
                       std::ostream& warnings, std::string& error);

}  // namespace orvandel::cli
