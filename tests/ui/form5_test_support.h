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

#include "common/form.h"
#include "common/number.h"
#include "store/cell.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/natural_channel_workbook.h"
#include "ui/windows.h"

namespace orvandel::ui {

using Texts = std::vector<std::pair<std::string, std::string>>;

class Form5Window : public ::testing::Test {
 protected:
  void SetUp() override { common::SetDecimalSeparator('.'); }
  void TearDown() override { common::SetDecimalSeparator('.'); }

  void Open(const std::vector<SheetRow>& rows, const std::string& sheetName = "Zorbito") {
    WriteNaturalChannelWorkbook(folder.path(), rows, sheetName);
    window = CreateWindow("Form5", WindowOptions{folder.path()});
    ASSERT_NE(window, nullptr);
    window->onStoreError = [this](const std::string& text) { storeErrors.push_back(text); };
    window->onEnd = [this] { ++hostEnds; };
    window->Load();
  }

  common::Control& Control(const std::string& name) const {
    common::Control* control = window->Find(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  std::string Text(const std::string& name) const { return Control(name).Text(); }
  void Type(const Texts& entries) {
    for (const auto& [name, text] : entries) Control(name).SetText(text);
  }
  void Press(const std::string& button) { ASSERT_TRUE(window->Click(button)) << button; }
  void Move(common::NavigatorMove move) { window->Navigator()->Move(move); }

  void ExpectTexts(const Texts& expected) const {
    for (const auto& [name, text] : expected) EXPECT_EQ(Text(name), text) << name;
  }
  Texts Snapshot(const std::vector<std::string>& names) const {
    Texts texts;
    for (const std::string& name : names) texts.emplace_back(name, Text(name));
    return texts;
  }

  // A cell of the saved workbook, read afresh from the file.
  Cell Saved(int record, const std::string& column) const {
    return SavedCell(folder.path(), record, column);
  }

  store::TempFolder folder;
  std::unique_ptr<common::Form> window;
  std::vector<std::string> storeErrors;
  int hostEnds = 0;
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
