// A reach workbook "Programas/Datos/Rios.xlsx" written into a data folder by the test itself, the
// rectangular sections its rows are made from, and its cells read back once saved.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/cell.h"
#include "store/file_safety/atomic_file.h"
#include "store/xlsx/xlsx.h"
#include "tests/ui/form5/natural_channel_workbook.h"

namespace orvandel::ui {

using ReachRow = std::map<std::string, Cell>;

inline std::filesystem::path ReachWorkbook(const std::filesystem::path& folder) {
  return folder / "Programas" / "Datos" / "Rios.xlsx";
}

// The headers of a reach sheet as an engineer's workbook holds them; the slope column is "Si" in
// the river sheet and "So" in the canal sheet.
inline std::vector<std::string> ReachHeaders(const std::string& slopeColumn) {
  std::vector<std::string> headers = {"SecId", "No. secciones", "Caudal", "Rugosidad", slopeColumn};
  for (const char* prefix : {"z", "t", "Abscisa", "Tipo", "Za", "V"}) {
    for (int k = 1; k <= sectionTableRows; ++k) headers.push_back(prefix + std::to_string(k));
  }
  headers.emplace_back("Ancho Zi");
  headers.emplace_back("Rugosidad Zi");
  return headers;
}

// The workbook with one sheet ("Persecc" or "Percanal"): the headers, then one row per entry.
inline void WriteReachWorkbook(const std::filesystem::path& folder,
                               const std::vector<ReachRow>& rows,
                               const std::string& sheetName = "Persecc") {
  store::SheetCells sheet{sheetName, {}};
  const std::vector<std::string> headers = ReachHeaders(sheetName == "Percanal" ? "So" : "Si");
  for (int c = 0; c < static_cast<int>(headers.size()); ++c) {
    sheet.cells[{0, c}] = Cell::Text(headers[c]);
    const std::string key = headers[c] == "No. secciones" ? "No# secciones" : headers[c];
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      auto it = rows[r].find(key);
      if (it != rows[r].end()) sheet.cells[{r + 1, c}] = it->second;
    }
  }
  const auto bytes = store::CreateXlsx({sheet});
  ASSERT_TRUE(bytes.has_value());
  std::filesystem::create_directories(ReachWorkbook(folder).parent_path());
  std::filesystem::remove(ReachWorkbook(folder));
  ASSERT_TRUE(store::CreateNewFile(ReachWorkbook(folder), *bytes));
}

// A rectangular channel 4 m wide and 3 m deep as a section table, rows every metre from its bed,
// carrying 6 m3/s with n = 0.015 on the given slope ("Si", or "So" for the canal sheet). Its
// critical depth is (1.5^2 / 9.81)^(1/3) = 0.612 m whatever the slope.
inline ReachRow RectangularSection(double secId, double sections, double bed, double slope,
                                   const std::string& slopeColumn = "Si") {
  ReachRow row = {
      {"SecId", Cell::Number(secId)},       {"No# secciones", Cell::Number(sections)},
      {"Caudal", Cell::Number(6.0)},        {"Rugosidad", Cell::Number(0.015)},
      {slopeColumn, Cell::Number(slope)},   {"Ancho Zi", Cell::Number(20.0)},
      {"Rugosidad Zi", Cell::Number(0.05)},
  };
  for (int k = 1; k <= 4; ++k) {
    row["z" + std::to_string(k)] = Cell::Number(bed + (k - 1));
    row["t" + std::to_string(k)] = Cell::Number(4.0);
  }
  return row;
}

// The abscissas of a reach, written into each of its rows.
inline void SetAbscissas(std::vector<ReachRow>& rows, const std::vector<double>& abscissas) {
  for (ReachRow& row : rows) {
    for (std::size_t i = 0; i < abscissas.size(); ++i) {
      row["Abscisa" + std::to_string(i + 1)] = Cell::Number(abscissas[i]);
    }
  }
}

// A cell of the saved reach workbook, sheet "Persecc$" or "Percanal$".
inline Cell SavedReachCell(const std::filesystem::path& folder, const std::string& sheet,
                           int record, const std::string& column) {
  return SavedCell(folder, "C:\\Programas\\Datos\\Rios.xls", sheet, record, column);
}

}  // namespace orvandel::ui
