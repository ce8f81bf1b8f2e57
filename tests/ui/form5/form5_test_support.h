// A natural-channel window opened on a workbook written into a temporary data folder, with the
// cells it saved read back from the file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/form_model/form.h"
#include "common/numbers/number.h"
#include "store/cell.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form5/natural_channel_workbook.h"
#include "tests/ui/shared/window_test_support.h"

namespace orvandel::ui {

class Form5Window : public WindowTest {
 protected:
  void Open(const std::vector<SheetRow>& rows, const std::string& sheetName = "Zorbito") {
    WriteNaturalChannelWorkbook(folder.path(), rows, sheetName);
    Load("Form5");
  }

  // A cell of the saved workbook, read afresh from the file.
  Cell Saved(int record, const std::string& column) const {
    return SavedCell(folder.path(), record, column);
  }
};

// The boxes of the split display, emptied before every computation.
inline const std::vector<std::string>& SplitBoxes() {
  static const std::vector<std::string> boxes = {"Text52", "Text35", "Text54", "Text36",
                                                 "Text56", "Text37", "Text58", "Text38",
                                                 "Text60", "Text39", "Text62", "Text64"};
  return boxes;
}

// The whole-section flow results and the bank-full figures.
inline const std::vector<std::string>& ResultBoxes() {
  static const std::vector<std::string> boxes = {"Text51", "Text53", "Text55", "Text57",
                                                 "Text59", "Text61", "Text63", "Text43",
                                                 "Text45", "Text47", "Text49"};
  return boxes;
}

}  // namespace orvandel::ui
