// The first save after opening edits the rows alone from the sheet held as the store would have
// written it. Its package must be byte for byte the one an edit of the whole sheet writes in
// segments: on generated sheets of 1,000 to 100,000 rows, dense and sparse, on a workbook the
// store saved, and on the fixture another program wrote. (Only the times the entries were written,
// the clock's, may differ.)
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/xlsx.h"
#include "store/xlsx/zip_archive.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

// A sheet of `rows` records of eight columns. Dense: every cell holds a number or a text. Sparse:
// two cells a row, and every seventh record without any cell (no row element at all).
std::vector<std::vector<Cell>> Generated(int rows, bool sparse) {
  std::vector<std::vector<Cell>> out{
      {T("SecId"), T("Caudal"), T("Cota"), T("Nombre"), T("A"), T("B"), T("C"), T("D")}};
  for (int r = 0; r < rows; ++r) {
    if (sparse) {
      if (r % 7 == 3)
        out.emplace_back();
      else
        out.push_back({N(r + 1), Cell{}, Cell{}, T(r % 2 == 0 ? "margen" : "cauce")});
      continue;
    }
    out.push_back({N(r + 1), N(0.25 * r), N(1000.0 + r / 7.0), T("sección " + std::to_string(r)),
                   N(r % 13), T("---"), N(-r * 1e-3), N(r * 17.5)});
  }
  return out;
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

// The package with the time each entry was written (the clock's, for an entry written anew) put
// to zero in its local header and in the central directory: every other byte is compared.
std::string TimesCleared(std::string package) {
  const std::size_t end = package.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) return {};
  const std::uint32_t entries = Le(package, end + 10, 2);
  std::size_t at = Le(package, end + 16, 4);
  for (std::uint32_t i = 0; i < entries; ++i) {
    if (Le(package, at, 4) != 0x02014b50u) return {};
    for (std::size_t k = 12; k < 16; ++k) package[at + k] = 0;
    const std::size_t local = Le(package, at + 42, 4);
    for (std::size_t k = 10; k < 14; ++k) package.at(local + k) = 0;
    at += 46 + Le(package, at + 28, 2) + Le(package, at + 30, 2) + Le(package, at + 32, 2);
  }
  return package;
}

// The package an edit of the whole sheet writes in segments: what the rows alone must give.
std::string EditedWhole(const std::string& package, const std::vector<CellEdit>& edits) {
  WrittenSheet none;
  std::string out;
  EXPECT_EQ(EditXlsxSheet(package, "Zorbito", edits, out, &none), XlsxStatus::Ok);
  return out;
}

std::vector<CellEdit> RowsOfResults(std::vector<int> records) {
  std::vector<CellEdit> edits;
  for (int record : records) {
    edits.push_back({record, "Caudal", N(record * 0.5 + 0.125)});
    edits.push_back({record, "Nombre", T("calculada " + std::to_string(record))});
  }
  return edits;
}

TEST(FirstSave, RowsAloneGiveThePackageOfTheWholeEditByteForByte) {
  const std::string dense1k = CreateXlsx({Sheet("Zorbito", Generated(1000, false))}).value();
  const std::string dense10k = CreateXlsx({Sheet("Zorbito", Generated(10000, false))}).value();
  const std::string sparse100k = CreateXlsx({Sheet("Zorbito", Generated(100000, true))}).value();
  // A workbook the store saved itself, its sheet deflated in segments.
  std::string saved;
  {
    WrittenSheet written;
    ASSERT_EQ(EditXlsxSheet(dense10k, "Zorbito", RowsOfResults({5}), saved, &written),
              XlsxStatus::Ok);
  }
  const std::string spreadsheet = ReadWhole(fs::path(ORV_TEST_DATA) / "store_sheets.xlsx");
  struct Case {
    const char* name;
    const std::string* workbook;
    std::vector<CellEdit> edits;
    bool holds;  // the sheet is held for the rows alone
  };
  const Case cases[] = {
      {"dense 1,000, one row", &dense1k, RowsOfResults({17}), true},
      {"dense 1,000, the last row", &dense1k, RowsOfResults({999}), true},
      {"dense 10,000, a batch of rows", &dense10k,
       RowsOfResults({0, 31, 32, 63, 100, 2000, 5000, 9998, 9999}), true},
      {"dense 10,000, a cell emptied", &dense10k, {{4000, "Cota", Cell{}}}, true},
      {"sparse 100,000, one row", &sparse100k, RowsOfResults({54321}), true},
      {"sparse 100,000, a row without cells", &sparse100k, RowsOfResults({3}), true},
      {"sparse 100,000, cells the row lacks", &sparse100k, {{99999, "D", N(4)}}, true},
      {"saved by the store, one row", &saved, RowsOfResults({6000}), true},
      {"saved by the store, a batch", &saved, RowsOfResults({1, 2, 3, 4, 5, 6, 7, 8, 9000}), true},
      {"another program's, text between rows", &spreadsheet, {{0, "Caudal", N(2)}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrittenSheet held;
    EXPECT_EQ(HoldWrittenSheet(*c.workbook, "Zorbito", held), c.holds);
    std::string first;
    ASSERT_EQ(EditXlsxSheet(*c.workbook, "Zorbito", c.edits, first, &held), XlsxStatus::Ok);
    const std::string whole = EditedWhole(*c.workbook, c.edits);
    ASSERT_FALSE(TimesCleared(whole).empty()) << "no zip directory";
    EXPECT_TRUE(TimesCleared(first) == TimesCleared(whole)) << "the packages differ";
    // And the save after it, from what the first one left held.
    const std::vector<CellEdit> next = RowsOfResults({2});
    std::string second;
    ASSERT_EQ(EditXlsxSheet(first, "Zorbito", next, second, &held), XlsxStatus::Ok);
    EXPECT_TRUE(TimesCleared(second) == TimesCleared(EditedWhole(first, next)))
        << "the packages of the next save differ";
  }
}

// Through the store: the sheet prepared beside the window after opening, the first save writes
// the package the whole edit would, and a store closed before any save joins its preparation.
TEST(FirstSave, TheStoresFirstSaveWritesThatPackage) {
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  WriteWorkbook(file, {Sheet("Zorbito", Generated(3000, false))});
  const std::string opened = ReadWhole(file);
  {
    StoreOpening unused = RecordStore::OpenFile(file, "Zorbito$");
    ASSERT_TRUE(unused.store) << OpeningError(unused);
  }
  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  ASSERT_TRUE(opening.store->Write(
      1234, {{"Caudal", N(1234 * 0.5 + 0.125)}, {"Nombre", T("calculada 1234")}}));
  EXPECT_TRUE(TimesCleared(ReadWhole(file)) ==
              TimesCleared(EditedWhole(opened, RowsOfResults({1234}))));
}

}  // namespace
}  // namespace orvandel::store
