// One button's request run on every row of a window's workbook, each row as if the window had
// just been opened on it: a scratch copy of the window per row, so the window's own boxes and
// working values stay as they are. The outcome is one CSV line per row (the request's inputs and
// results as numbers, and the message the window showed) and, when asked, the results of every
// row kept in the workbook with one save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/binding.h"
#include "ui/shared/request_outcome.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// The button's request without its button, on a window of that kind; empty for a button that
// has none to run row by row.
std::function<RequestOutcome()> ButtonRequest(WindowBase& window, std::string_view button);

// The buttons of the window whose request can run on every row, in table order.
std::vector<std::string> RowBatchButtons(const WindowBase& window);

// Told after each row with the rows done and the rows in all; returning false cancels.
using BatchProgress = std::function<bool(int done, int total)>;

struct RowBatchRequest {
  std::string button;  // "Command2"
  bool keep = false;   // each row's results saved into the workbook, all in one save
  BatchProgress progress = {};
};

enum class RowBatchEnd : std::uint8_t {
  Done,
  Cancelled,   // nothing was written
  NoRequest,   // the button runs no request row by row
  NoRows,      // the window keeps no rows of a workbook, or its sheet has none
  NotWritten,  // the CSV file could not be written (`message` says why); nothing was saved
  NotSaved,    // the CSV was written but the save was refused; the store reported why
};

struct RowBatchResult {
  RowBatchEnd end = RowBatchEnd::Done;
  std::string message;                               // with NotWritten
  int rows = 0;                                      // rows computed
  int refused = 0;                                   // of them, the requests refused
  std::string csv;                                   // header "fila", inputs, results, "mensaje"
  std::vector<RequestOutcome> outcomes;              // by row
  std::vector<store::FormBinding::RowBoxes> toKeep;  // with `keep`: every row's bound boxes
};

// Runs the request on every row and returns the CSV without writing anything.
RowBatchResult RunEveryRow(WindowBase& window, const RowBatchRequest& request);

// RunEveryRow, then the CSV into `csvFile` (whole or not at all, never over the window's own
// workbook), then, with `keep`, the results into the workbook in one save.
RowBatchResult RunEveryRowInto(WindowBase& window, const RowBatchRequest& request,
                               const std::filesystem::path& csvFile);

}  // namespace orvandel::ui
