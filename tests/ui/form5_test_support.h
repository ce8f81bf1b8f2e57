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
#include "store/atomic_file.h"
#include "store/cell.h"
#include "store/record_store.h"
#include "store/xlsx.h"
#include "tests/store/store_test_support.h"
#include "ui/windows.h"

namespace orvandel::ui {

using store::Cell;
using Texts = std::vector<std::pair<std::string, std::string>>;
using SheetRow = std::map<std::string, Cell>;

// The headers of the natural-channel sheet as an engineer's workbook holds them.
inline std::vector<std::string> NaturalChannelHeaders() {
  std::vector<std::string> headers = {"SecId", "No.secciones"};
  for (const char* prefix : {"z", "t"}) {
    for (int k = 1; k <= 15; ++k) headers.push_back(prefix + std::to_string(k));
  }
  for (const char* name :
       {"Rugosidad", "So",     "Zfondo",    "Zdesborde",  "T lleno",      "Altura",
        "Q lleno",   "Caudal", "caudal cp", "caudal lli", "Zagua",        "Profundidad",
        "prof lli",  "Ancho",  "ancho cp",  "Velocidad",  "velocidad cp", "velocidad lli",
        "Ycritica",  "Yc cp",  "Froude",    "Fr cp",      "ancho zi",     "rugosidad zi"})
    headers.emplace_back(name);
  return headers;
}

// rios.xlsx with one sheet of the given name: the headers, then one row per entry.
inline void WriteNaturalChannelWorkbook(const std::filesystem::path& folder,
                                        const std::vector<SheetRow>& rows,
                                        const std::string& sheetName = "Zorbito") {
  store::SheetCells sheet{sheetName, {}};
  const std::vector<std::string> headers = NaturalChannelHeaders();
  for (int c = 0; c < static_cast<int>(headers.size()); ++c) {
    sheet.cells[{0, c}] = Cell::Text(headers[c]);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      std::string key = headers[c] == "No.secciones" ? "No#secciones" : headers[c];
      auto it = rows[r].find(key);
      if (it != rows[r].end()) sheet.cells[{r + 1, c}] = it->second;
    }
  }
  const auto bytes = store::CreateXlsx({sheet});
  ASSERT_TRUE(bytes.has_value());
  std::filesystem::remove(folder / "rios.xlsx");
  ASSERT_TRUE(store::CreateNewFile(folder / "rios.xlsx", *bytes));
}

// The example cross-section: (Z, T) = (100, 0), (101, 4), (102, 8), n = 0.03, So = 0.001, with a
// flood plain B = 20, nf = 0.05.
inline SheetRow ExampleSection(double secId = 1, double sections = 3) {
  return {
      {"SecId", Cell::Number(secId)},    {"No#secciones", Cell::Number(sections)},
      {"z1", Cell::Number(100)},         {"t1", Cell::Number(0)},
      {"z2", Cell::Number(101)},         {"t2", Cell::Number(4)},
      {"z3", Cell::Number(102)},         {"t3", Cell::Number(8)},
      {"Rugosidad", Cell::Number(0.03)}, {"So", Cell::Number(0.001)},
      {"ancho zi", Cell::Number(20)},    {"rugosidad zi", Cell::Number(0.05)},
  };
}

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
    store::StoreOpening opening = store::RecordStore::Open(folder.path(), "rios.xls", "Zorbito$");
    EXPECT_NE(opening.store, nullptr) << opening.error;
    if (!opening.store) return {};
    const int index = opening.store->ColumnIndex(column);
    EXPECT_GE(index, 0) << column;
    return index < 0 ? Cell{} : opening.store->At(record, index);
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
