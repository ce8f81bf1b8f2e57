// Rows added after the sheet's last row, and the sheet's rows replaced whole, in one save.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/file_safety/atomic_file.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/zip_archive.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<Cell>>;

const Rows kReach = {{T("SecId"), T("Caudal"), T("Nombre")},
                     {N(1), N(10), T("puente")},
                     {N(2), N(11), T("vado")},
                     {N(3), N(12), T("presa")}};
const Rows kOther = {{T("Nota")}, {T("no se toca")}, {N(42)}};

std::vector<RowCells> NewSections(int first, int count) {
  std::vector<RowCells> rows;
  for (int k = first; k < first + count; ++k)
    rows.push_back(
        {{"SecId", N(k)}, {"Caudal", N(0.5 * k)}, {"Nombre", T("nueva " + std::to_string(k))}});
  return rows;
}

std::vector<Cell> AsCells(const RowCells& row) {
  std::vector<Cell> cells;
  for (const auto& [column, value] : row) cells.push_back(value);
  return cells;
}

std::unique_ptr<RecordStore> OpenOrFail(const fs::path& file) {
  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  EXPECT_TRUE(opening.store) << OpeningError(opening);
  return std::move(opening.store);
}

// The deflated bytes of every entry of the package but the edited sheet.
std::map<std::string, std::string> EntriesBesideTheSheet(const std::string& package) {
  ZipReader zip(package);
  std::map<std::string, std::string> entries;
  for (const char* name : {"xl/worksheets/sheet2.xml", "xl/styles.xml", "xl/workbook.xml",
                           "[Content_Types].xml", "xl/_rels/workbook.xml.rels"})
    if (zip.Has(name)) entries[name] = zip.ReadDeflated(name).value_or("(sin leer)");
  return entries;
}

// Both ways of adding rows, each in one replace of the file: the sheet then reads, to the suite
// and to a reader of its own, as a workbook built whole with the rows expected, and every other
// entry of the package keeps its bytes.
TEST(RowsSave, AppendedOrReplacedRowsReadBackAsABookBuiltWhole) {
  struct Case {
    const char* name;
    bool replace;
    int count;
  };
  const Case cases[] = {{"two rows appended", false, 2},
                        {"fifty rows appended", false, 50},
                        {"three rows replaced by two", true, 2},
                        {"three rows replaced by five", true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    WriteWorkbook(file, {Sheet("Zorbito", kReach), Sheet("Otra", kOther)});
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    // A row saved first, so that the sheet is held as the store wrote it (and the workbook part
    // already asks for its formulas to be calculated again).
    ASSERT_TRUE(store->Save({{1, {{"Caudal", N(21)}}}}));
    const auto besideBefore = EntriesBesideTheSheet(ReadWhole(file));
    int renames = 0;
    store->SetBeforeRename([&] { ++renames; });
    const int first = c.replace ? 1 : 4;
    const std::vector<RowCells> rows = NewSections(first, c.count);
    const SaveOutcome saved = c.replace ? store->ReplaceRecords(rows) : store->Append(rows);
    ASSERT_TRUE(saved) << SaveMessage(*store, saved);
    EXPECT_EQ(renames, 1);

    Rows expected = {kReach[0]};
    if (!c.replace) expected = {kReach[0], kReach[1], {N(2), N(21), T("vado")}, kReach[3]};
    for (std::size_t r = 0; r < rows.size(); ++r) {
      expected.push_back(AsCells(rows[r]));
      EXPECT_EQ(saved.landedAt[r], static_cast<int>(expected.size()) - 2);
    }
    const int records = static_cast<int>(expected.size()) - 1;
    EXPECT_EQ(store->RecordCount(), records);
    auto reread = OpenOrFail(file);
    ASSERT_EQ(reread->RecordCount(), records);
    for (int r = 0; r < records; ++r)
      for (int col = 0; col < 3; ++col)
        ASSERT_EQ(reread->At(r, col), expected[static_cast<std::size_t>(r) + 1][col]) << r;

    const IndependentReading seen = ReadIndependently(file);
    ASSERT_EQ(seen.status, 0) << seen.out;
    const fs::path expectedFile = dir.path() / "esperado.xlsx";
    WriteWorkbook(expectedFile, {Sheet("Zorbito", expected), Sheet("Otra", kOther)});
    EXPECT_EQ(seen.out, ReadIndependently(expectedFile).out);
    EXPECT_EQ(EntriesBesideTheSheet(ReadWhole(file)), besideBefore);
  }
}

// Another program saved the workbook after the store read it: appended rows go after its last
// row, its edits kept; a replace that would drop its changed rows unseen writes nothing, while a
// change of another sheet alone does not stop it.
TEST(RowsSave, AnotherProgramsSaveIsKeptOrTheReplaceRefused) {
  struct Case {
    const char* name;
    Rows reach;  // the other program's sheet "Zorbito"
    Rows other;  // and its sheet "Otra"
    bool replace;
    bool refused;
  };
  const Rows inserted = {kReach[0], kReach[1], {N(9), N(0), T("insertada")}, kReach[2], kReach[3]};
  const Rows otherEdited = {kOther[0], {T("editada")}, kOther[2]};
  const Case cases[] = {
      {"appended after a row inserted by the other program", inserted, kOther, false, false},
      {"replace after the other program inserted a row", inserted, kOther, true, true},
      {"replace after the other program edited another sheet", kReach, otherEdited, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    WriteWorkbook(file, {Sheet("Zorbito", kReach), Sheet("Otra", kOther)});
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(
        ReplaceFile(file, CreateXlsx({Sheet("Zorbito", c.reach), Sheet("Otra", c.other)}).value()));
    const std::string before = ReadWhole(file);
    const std::vector<RowCells> rows = NewSections(20, 2);
    const SaveOutcome outcome = c.replace ? store->ReplaceRecords(rows) : store->Append(rows);
    if (c.refused) {
      EXPECT_EQ(outcome.status, SaveStatus::SheetChanged);
      EXPECT_NE(SaveMessage(*store, outcome).find("no se guardó nada"), std::string::npos);
      EXPECT_TRUE(ReadWhole(file) == before);
      continue;
    }
    ASSERT_TRUE(outcome) << SaveMessage(*store, outcome);
    Rows expected = c.replace ? Rows{kReach[0]} : c.reach;
    for (const RowCells& row : rows) expected.push_back(AsCells(row));
    const fs::path expectedFile = dir.path() / "esperado.xlsx";
    WriteWorkbook(expectedFile, {Sheet("Zorbito", expected), Sheet("Otra", c.other)});
    EXPECT_EQ(ReadIndependently(file).out, ReadIndependently(expectedFile).out);
    EXPECT_EQ(outcome.landedAt.front(), static_cast<int>(expected.size()) - 3);
  }
}

}  // namespace
}  // namespace orvandel::store
