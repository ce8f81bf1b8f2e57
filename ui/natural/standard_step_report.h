// The comparison a reach window's report gives between its direct-step profile and the
// standard step over the same sections: a table by section (both levels, their difference, the
// Froude number and regime of the standard step) and a note for every section where the two
// differ by more than 0.10 m, where the standard step set a section to critical depth or found
// several critical depths, or why it could not be computed.
#pragma once

#include "ui/shared/report.h"

namespace orvandel::ui {

// Fills report.comparison and report.comparisonNotes for a reach window that has run its
// profile; leaves them empty otherwise. The standard step runs in mixed regime from the window's
// start depth downstream and the normal depth upstream, on a copy of the window's sections.
void AddStandardStepComparison(const WindowBase& window, Report& report);

}  // namespace orvandel::ui
