// Every window declared with a control table: its controls are the table's, its boxes say what
// they hold, and its bound columns are those of the sample sheet a new data folder is seeded with.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "store/binding.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "tests/store/store_test_support.h"
#include "ui/shared/control_table.h"
#include "ui/shared/report.h"
#include "ui/shared/sample_sheets.h"
#include "ui/shared/window_base.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {
namespace {

// The windows declared with a table, and the workbook and sheet each binds ("" for none).
struct Declared {
  const char* window;
  const char* workbook;
  const char* sheet;
};
const Declared kDeclared[] = {
    {"Form1", "", ""},
    {"Form5", "rios.xls", "Zorbito$"},
    {"Form2", "C:\\Programas\\Datos\\Rios.xls", "Persecc$"},
    {"Form4", "C:\\Programas\\Datos\\Rios.xls", "Percanal$"},
    {"Form3", "C:\\Quenvaro\\Quenvaro.xls", "'secciones '$"},
};

TEST(WindowTables, EveryControlOfAWindowIsARowOfItsTable) {
  for (const Declared& d : kDeclared) {
    SCOPED_TRACE(d.window);
    store::TempFolder folder;
    std::unique_ptr<common::Form> form = CreateWindow(d.window, WindowOptions{folder.path()});
    auto* window = dynamic_cast<WindowBase*>(form.get());
    ASSERT_NE(window, nullptr);
    const ControlTable& table = window->Table();
    ASSERT_EQ(window->Controls().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(window->Controls()[i]->Name(), table[i].name);
      EXPECT_EQ(window->Controls()[i]->Kind(), table[i].kind) << table[i].name;
    }
  }
}

TEST(WindowTables, EveryBoxSaysWhatItHoldsAndEveryResultItsUnit) {
  for (const Declared& d : kDeclared) {
    SCOPED_TRACE(d.window);
    store::TempFolder folder;
    std::unique_ptr<common::Form> form = CreateWindow(d.window, WindowOptions{folder.path()});
    const ControlTable& table = dynamic_cast<WindowBase&>(*form).Table();
    std::set<std::string> columns;
    for (const ControlRow& row : table) {
      SCOPED_TRACE(row.name);
      if (!row.column.empty()) {
        EXPECT_TRUE(columns.insert(row.column).second) << "bound twice: " << row.column;
      }
      if (!row.IsBox()) {
        EXPECT_EQ(row.column, "") << "only boxes are bound";
        continue;
      }
      EXPECT_TRUE(row.role == Role::Input || row.role == Role::InputAndResult ||
                  row.role == Role::Result);
      EXPECT_NE(row.quantity.meaning, "");
      if (row.role != Role::Input) {
        EXPECT_TRUE(!row.quantity.unit.empty() || !row.quantity.marks.empty()) << QuantityText(row);
      }
    }
  }
}

// A report or a tooltip gives every quantity with its unit, as the reader needs it: only counts,
// section numbers and the profile's class are plain. A box that means one thing for a channel
// and another for a pipe gives a unit for each ("Base del canal, m; en el conducto ...").
TEST(WindowTables, EveryBoxButACountOrAClassHasAUnit) {
  const auto plain = [](const Quantity& quantity) {
    for (std::string_view start : {"Número de secciones", "Número de la sección", "Tipo de perfil"})
      if (quantity.meaning.rfind(start, 0) == 0) return true;
    return false;
  };
  for (const Declared& d : kDeclared) {
    SCOPED_TRACE(d.window);
    store::TempFolder folder;
    std::unique_ptr<common::Form> form = CreateWindow(d.window, WindowOptions{folder.path()});
    for (const ControlRow& row : dynamic_cast<WindowBase&>(*form).Table()) {
      if (!row.IsBox()) continue;
      for (const Quantity& quantity : {row.quantity, row.otherMode.value_or(row.quantity)}) {
        if (!plain(quantity)) {
          EXPECT_NE(quantity.unit, "") << row.name << ": " << QuantityText(quantity, row);
        }
      }
    }
  }
}

TEST(WindowTables, TheSampleSheetHoldsEveryBoundColumn) {
  for (const Declared& d : kDeclared) {
    if (*d.workbook == '\0') continue;
    SCOPED_TRACE(d.window);
    store::TempFolder folder;
    std::unique_ptr<common::Form> form = CreateWindow(d.window, WindowOptions{folder.path()});
    std::vector<std::string> errors;
    form->onStoreError = [&](const std::string& text) { errors.push_back(text); };
    form->Load();
    EXPECT_TRUE(errors.empty()) << errors.front();
    store::StoreOpening opening = store::RecordStore::Open(folder.path(), d.workbook, d.sheet);
    ASSERT_NE(opening.store, nullptr) << OpeningError(opening);
    const ControlTable& table = dynamic_cast<WindowBase&>(*form).Table();
    for (const store::BoundColumn& bound : BoundColumns(table))
      EXPECT_GE(opening.store->ColumnIndex(bound.column), 0) << bound.column;
    // A sheet whose header the window declares holds its bound columns and nothing else.
    std::string sheet = d.sheet;  // "Zorbito$", "'secciones '$"
    sheet.pop_back();
    if (sheet.front() == '\'') sheet = sheet.substr(1, sheet.size() - 2);
    for (const store::SampleSheetHeader& header : SampleSheetHeaders()) {
      if (header.sheet == sheet) {
        EXPECT_EQ(opening.store->ColumnNames(), SampleSheetColumns(table));
      }
    }
    EXPECT_GT(opening.store->RecordCount(), 0);
  }
}

TEST(WindowRegistry, NamesEveryWindowInAnyCaseAndBuildsOnlyTheAvailableOnes) {
  const std::vector<std::string> available = AvailableWindows();
  EXPECT_EQ(available.front(), "Form1");
  for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form5"}) {
    SCOPED_TRACE(name);
    std::string lower = name;
    lower[0] = 'f';
    EXPECT_EQ(CanonicalWindowName(lower), name);
    const bool listed = std::find(available.begin(), available.end(), name) != available.end();
    EXPECT_EQ(WindowAvailable(name), listed);
    store::TempFolder folder;
    std::unique_ptr<common::Form> form = CreateWindow(lower, WindowOptions{folder.path()});
    EXPECT_EQ(form != nullptr, listed);
    if (form) {
      EXPECT_EQ(form->Name(), name);
      // The menu of windows is labelled without building them: the constant title is the one
      // the window is built with.
      EXPECT_EQ(WindowTitle(lower), form->Caption());
    }
  }
  for (const char* unknown : {"", "Form6", "Form", "Form1 "}) {
    EXPECT_EQ(CanonicalWindowName(unknown), "") << unknown;
    EXPECT_FALSE(WindowAvailable(unknown)) << unknown;
    EXPECT_EQ(WindowTitle(unknown), "") << unknown;
    EXPECT_EQ(CreateWindow(unknown, WindowOptions{}), nullptr) << unknown;
  }
}

}  // namespace
}  // namespace orvandel::ui
