// A reach computed in one step in the reach windows (Form2, Form4, Form3): the steps the
// engineer takes by hand, taken in order on the window itself. From the sheet's first row, "(Y?)"
// on each row and a move to the next until the press on the downstream section closes the
// reach; then the start depth typed (a depth given, or the last section's normal or critical
// depth as just computed, at full precision) and "Perfiles". A window whose "(Y?)" is disarmed
// is opened afresh first. The rows left on the way are saved together in one save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/shared/row_batch.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

enum class StartDepth : std::uint8_t { Typed, Normal, Critical };

struct ReachRunRequest {
  StartDepth start = StartDepth::Normal;
  std::string typed;            // with Typed: the depth as typed into the start-depth box
  BatchProgress progress = {};  // told after each section; false cancels before "Perfiles"
};

enum class ReachRunEnd : std::uint8_t {
  Done,
  NotReachWindow,   // the window computes no reach
  CannotReopen,     // "(Y?)" is disarmed and the window could not be opened afresh
  NoRows,           // the window shows no row of its workbook
  RowNotKept,       // a row could not be saved as the window left it; the store said why
  SectionStopped,   // a section was refused or has no discharge
  ReachNotClosed,   // the sheet ended before the downstream section
  NoCriticalDepth,  // the last section's critical depth lies above it
  ProfileStopped,   // "Perfiles" was refused or stopped at a section
  Cancelled,        // after the sections, before "Perfiles"
};

struct ReachRunResult {
  ReachRunEnd end = ReachRunEnd::Done;
  std::string message;           // what to tell the user when it did not end Done, in Spanish
  int sections = 0;              // sections pressed
  WindowBase* window = nullptr;  // the window the run ended on (another one when reopened)
};

// Opens the window afresh on its row, keeping its row as a close does; nullptr when it cannot.
using WindowReopener = std::function<WindowBase*()>;

// True for the windows that compute a reach.
bool ComputesReach(const WindowBase& window);
// True when the window's "(Y?)" is disarmed: a run opens it afresh first.
bool NeedsReopening(const WindowBase& window);

ReachRunResult RunReach(WindowBase& window, const ReachRunRequest& request,
                        const WindowReopener& reopen);

}  // namespace orvandel::ui
