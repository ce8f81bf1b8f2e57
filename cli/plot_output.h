// The "plot FILE", "dxf FILE" and "rating FILE" commands of the driver: the window's current plot
// model as CSV or as a DXF drawing, or its rating table as CSV, the same data the desktop draws.
#pragma once

#include <string>
#include <string_view>

#include "common/form_model/form.h"

namespace orvandel::cli {

enum class PlotOutput { Plot, Dxf, Rating };

// Writes the file to `path`, whole or not at all (through a temporary file beside it). Before the
// window has a result to draw no file is written; that, a window without plots, a file that
// cannot be written and the window's own workbook return false with the reason.
bool WritePlotOutput(const common::Form& form, PlotOutput what, const std::string& path,
                     std::string& error);

}  // namespace orvandel::cli
