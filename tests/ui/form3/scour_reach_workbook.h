// A reach for the scour-and-profile window written by the test into "Quenvaro/Quenvaro.xlsx" of
// a data folder, its cells read back once saved, and the window opened on it.
//
// Every section is the trapezoid 5 m wide at the bed with walls of 1.5 horizontal to 1 vertical,
// tabled every 0.25 m up to 3 m, so that its table is exact: A = (5 + 1.5 y) y and
// P = 5 + 2 y sqrt(3.25). With Q = 12 m3/s and n = 0.025 its normal depth is 1.65423 m on the
// mild slope 0.0005 and 0.58545 m on the steep slope 0.02, its critical depth 0.77189 m (Manning
// and Fr = 1 solved in closed form). The window's marches report them on their 0.001 m grid: the
// normal depth one step above the first grid height whose discharge reaches Q (1.656 and 0.587),
// the critical depth one step below the first height with Fr >= 1 going down (0.770).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers/number.h"
#include "store/cell.h"
#include "store/file_safety/atomic_file.h"
#include "store/locations.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/xlsx.h"
#include "tests/store/store_test_support.h"
#include "ui/form3/form3.h"
#include "ui/shared/control_table.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {

using store::Cell;
using ReachRow = std::map<std::string, Cell>;

inline constexpr double mildSlope = 0.0005;
inline constexpr double steepSlope = 0.02;

// One section of the trapezoid with its bed at `bed`; `rows` table rows every 0.25 m.
inline ReachRow TrapezoidSection(int secId, double count, double abscissa, double bed, double slope,
                                 int rows = 13) {
  ReachRow row = {{"SecId", Cell::Number(secId)},      {"No#secciones", Cell::Number(count)},
                  {"Abscisa", Cell::Number(abscissa)}, {"Rugosidad", Cell::Number(0.025)},
                  {"Pendiente", Cell::Number(slope)},  {"Caudal", Cell::Number(12)},
                  {"ancho zi", Cell::Number(60)},      {"rugosidad zi", Cell::Number(0.05)},
                  {"Zfondo", Cell::Number(bed)}};
  for (int i = 1; i <= rows; ++i) {
    const double height = 0.25 * (i - 1);
    row["z" + std::to_string(i)] = Cell::Number(bed + height);
    row["t" + std::to_string(i)] = Cell::Number(5.0 + 3.0 * height);
  }
  return row;
}

inline std::filesystem::path ScourWorkbook(const std::filesystem::path& folder) {
  return store::WorkbookFileFor(store::MapFixedLocation(folder, "C:\\Quenvaro\\Quenvaro.xls"));
}

// The sheet "secciones " with every column the window binds, then one row per entry.
inline void WriteScourWorkbook(const std::filesystem::path& folder,
                               const std::vector<ReachRow>& rows) {
  store::SheetCells sheet{"secciones ", {}};
  const std::vector<store::BoundColumn> columns = BoundColumns(Form3Layout());
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    std::string header = columns[c].column;
    for (char& ch : header) {
      if (ch == '#') ch = '.';
    }
    sheet.cells[{0, c}] = Cell::Text(header);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      auto it = rows[r].find(columns[c].column);
      if (it != rows[r].end()) sheet.cells[{r + 1, c}] = it->second;
    }
  }
  const auto bytes = store::CreateXlsx({sheet});
  ASSERT_TRUE(bytes.has_value());
  const std::filesystem::path file = ScourWorkbook(folder);
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::remove(file);
  ASSERT_TRUE(store::CreateNewFile(file, *bytes));
}

// A cell of the saved workbook, read afresh from the file.
inline Cell SavedScourCell(const std::filesystem::path& folder, int record,
                           const std::string& column) {
  store::StoreOpening opening =
      store::RecordStore::Open(folder, "C:\\Quenvaro\\Quenvaro.xls", "'secciones '$");
  EXPECT_NE(opening.store, nullptr) << OpeningError(opening);
  if (!opening.store) return {};
  const int index = opening.store->ColumnIndex(column);
  EXPECT_GE(index, 0) << column;
  return index < 0 ? Cell{} : opening.store->At(record, index);
}

using Texts = std::vector<std::pair<std::string, std::string>>;

class Form3Window : public ::testing::Test {
 protected:
  void SetUp() override { common::SetDecimalSeparator('.'); }

  void Open(const std::vector<ReachRow>& rows) {
    WriteScourWorkbook(folder.path(), rows);
    window = CreateWindow("Form3", WindowOptions{folder.path()});
    ASSERT_NE(window, nullptr);
    window->onStoreError = [this](const std::string& text) { storeErrors.push_back(text); };
    window->onEnd = [] {};
    window->Load();
  }

  std::string Text(const std::string& name) const {
    const common::Control* control = window->Find(name);
    EXPECT_NE(control, nullptr) << name;
    return control == nullptr ? "" : control->Text();
  }
  void Type(const std::string& box, const std::string& text) { window->Find(box)->SetText(text); }
  void Click(const std::string& button) { ASSERT_TRUE(window->Click(button)); }
  void Next() { window->Navigator()->Move(common::NavigatorMove::Next); }

  // "(Y?)" on every row from the current one on, moving down between presses.
  void ComputeSections(int count) {
    for (int i = 0; i < count; ++i) {
      if (i > 0) Next();
      Click("Command2");
    }
  }

  // The boxes of section k in the reach's table.
  static std::string Box(int box) { return "Text" + std::to_string(box); }
  static std::string Abscissa(int k) { return ReachAbscissaBox(k); }
  static std::string Level(int k) { return ReachLevelBox(k); }
  static std::string Velocity(int k) { return ReachVelocityBox(k); }
  static std::string Scour(int k) { return ReachScourBox(k); }

  void ExpectTexts(const Texts& texts) const {
    for (const auto& [name, text] : texts) EXPECT_EQ(Text(name), text) << name;
  }

  const profile::ProfileState& State() const { return dynamic_cast<const Form3&>(*window).State(); }

  store::TempFolder folder;
  std::unique_ptr<common::Form> window;
  std::vector<std::string> storeErrors;
};

}  // namespace orvandel::ui
