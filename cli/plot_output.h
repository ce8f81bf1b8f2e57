// The "plot FILE" and "rating FILE" commands of the driver: the window's current plot model or
// rating table written as CSV, the same data the desktop draws.
#pragma once

#include <string>
#include <string_view>

#include "common/form.h"

namespace orvandel::cli {

enum class PlotOutput { Plot, Rating };

// Writes the CSV to `path`. Before the window has a result to draw no file is written; that,
// a window without plots and a file that cannot be written return false with the reason.
bool WritePlotOutput(const common::Form& form, PlotOutput what, const std::string& path,
                     std::string& error);

}  // namespace orvandel::cli
