// A natural-channel workbook "rios.xlsx" written into a data folder by the test itself, the
// example cross-section its rows are made from, and its cells read back once saved.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/cell.h"
#include "store/file_safety/atomic_file.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/xlsx.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {

using store::Cell;
using SheetRow = std::map<std::string, Cell>;

// The headers of the natural-channel sheet as an engineer's workbook holds them.
inline std::vector<std::string> NaturalChannelHeaders() {
  std::vector<std::string> headers = {"SecId", "No.secciones"};
  for (const char* prefix : {"z", "t"}) {
    for (int k = 1; k <= sectionTableRows; ++k) headers.push_back(prefix + std::to_string(k));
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

// A cell of a saved workbook (a fixed location and a sheet), read afresh from the file.
inline Cell SavedCell(const std::filesystem::path& folder, const std::string& workbook,
                      const std::string& sheet, int record, const std::string& column) {
  store::StoreOpening opening = store::RecordStore::Open(folder, workbook, sheet);
  EXPECT_NE(opening.store, nullptr) << OpeningError(opening);
  if (!opening.store) return {};
  const int index = opening.store->ColumnIndex(column);
  EXPECT_GE(index, 0) << column;
  return index < 0 ? Cell{} : opening.store->At(record, index);
}

// A cell of the saved natural-channel workbook.
inline Cell SavedCell(const std::filesystem::path& folder, int record, const std::string& column) {
  return SavedCell(folder, "rios.xls", "Zorbito$", record, column);
}

}  // namespace orvandel::ui
