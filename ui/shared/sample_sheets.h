// The headers of the sample sheets a new data folder is seeded with, each taken from the control
// table of the window that binds the sheet. Every window with a worksheet passes these to its
// binding, so whichever window opens first seeds the folder with every sample.
#pragma once

#include <vector>

#include "store/locations.h"

namespace orvandel::ui {

std::vector<store::SampleSheetHeader> SampleSheetHeaders();

}  // namespace orvandel::ui
