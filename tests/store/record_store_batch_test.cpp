// Saves of many rows at once, and saves raced by another program that replaces the workbook
// without the suite's lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "store/file_safety/atomic_file.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<Cell>>;

// A reach of sections numbered from 1, with a discharge and a name each.
Rows Reach(int count) {
  Rows rows = {{T("SecId"), T("Caudal"), T("Nombre")}};
  for (int r = 0; r < count; ++r)
    rows.push_back({N(r + 1), N(0.25 * r), T("s" + std::to_string(r))});
  return rows;
}

std::vector<RowEdit> NewDischarges(int count) {
  std::vector<RowEdit> edits;
  for (int r = 0; r < count; ++r)
    edits.push_back({r, {{"Caudal", N(-1.0 - r)}, {"Nombre", T("río " + std::to_string(r))}}});
  return edits;
}

std::unique_ptr<RecordStore> OpenOrFail(const fs::path& file) {
  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  EXPECT_TRUE(opening.store) << OpeningError(opening);
  return std::move(opening.store);
}

// Another program's save of the workbook, with one cell changed, as a program saving atomically
// without the suite's lock does.
void SaveAsAnotherProgram(const fs::path& file, int record, const char* column, Cell value) {
  std::string edited;
  ASSERT_EQ(EditXlsxSheet(ReadWhole(file), "Zorbito", {{record, column, std::move(value)}}, edited),
            XlsxStatus::Ok);
  ASSERT_TRUE(ReplaceFile(file, edited));
}

TEST(BatchSave, AThousandRowsInOneReplaceReadBackEverywhere) {
  constexpr int count = 1000;
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  WriteWorkbook(file, {Sheet("Zorbito", Reach(count))});
  auto store = OpenOrFail(file);
  ASSERT_TRUE(store);
  int renames = 0;
  store->SetBeforeRename([&] { ++renames; });
  const SaveOutcome saved = store->Save(NewDischarges(count));
  ASSERT_TRUE(saved);
  EXPECT_EQ(renames, 1);
  Rows expected = Reach(count);
  for (int r = 0; r < count; ++r) {
    expected[static_cast<std::size_t>(r) + 1][1] = N(-1.0 - r);
    expected[static_cast<std::size_t>(r) + 1][2] = T("río " + std::to_string(r));
    EXPECT_EQ(saved.landedAt[static_cast<std::size_t>(r)], r);
  }
  // The store's own cells, a fresh opening and a reader of its own agree with a workbook built
  // whole from the cells expected.
  auto reread = OpenOrFail(file);
  for (int r = 0; r < count; ++r) {
    ASSERT_EQ(reread->At(r, 1), N(-1.0 - r)) << r;
    ASSERT_EQ(store->At(r, 2), T("río " + std::to_string(r))) << r;
  }
  const IndependentReading seen = ReadIndependently(file);
  ASSERT_EQ(seen.status, 0) << seen.out;
  const fs::path expectedFile = dir.path() / "esperado.xlsx";
  WriteWorkbook(expectedFile, {Sheet("Zorbito", expected)});
  EXPECT_EQ(seen.out, ReadIndependently(expectedFile).out);
}

// A process saving a large batch is killed at some moment: the workbook is whole and holds
// either every row as it was or every row as saved.
TEST(BatchSave, AKillDuringTheSaveLeavesTheOldOrTheNewWorkbook) {
  constexpr int count = 4000;
  TempFolder dir;
  const fs::path file = dir.path() / "rios.xlsx";
  WriteWorkbook(file, {Sheet("Zorbito", Reach(count))});
  for (const int delayMs : {2, 30, 120}) {
    SCOPED_TRACE(delayMs);
    const pid_t child = fork();
    if (child == 0) {
      StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
      if (!opening.store) _exit(2);
      std::vector<RowEdit> edits = NewDischarges(count);
      for (int pass = 0; pass < 50; ++pass) {
        for (RowEdit& e : edits) e.cells[0].second.number -= 1;
        opening.store->Save(edits);
      }
      _exit(0);
    }
    ASSERT_GT(child, 0);
    ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    ASSERT_EQ(ReadIndependently(file).status, 0);
    // Every row moved by the same number of saves: no save is ever half there.
    const double first = store->At(0, 1).number;
    const double saves = first == 0.0 ? 0.0 : -(first + 1.0);
    for (int r = 0; r < count; ++r) {
      const Cell expected = saves == 0.0 ? N(0.25 * r) : N(-1.0 - r - saves);
      ASSERT_EQ(store->At(r, 1), expected) << "row " << r;
    }
  }
}

// Another program saved the workbook between the opening and the batch: the batch goes into its
// version, row by row where each now lies, or, when one row cannot be told apart, not at all.
TEST(BatchSave, AForeignSaveBeforeTheBatchIsMergedOrTheBatchRefusedWhole) {
  struct Case {
    const char* name;
    Rows saved;     // the other program's sheet
    int refusedAt;  // -1: merged
  };
  const Rows reach = Reach(4);
  const Case cases[] = {
      {"another cell edited",
       {reach[0], reach[1], {N(2), N(0.25), T("editada")}, reach[3], reach[4]},
       -1},
      {"a row inserted above",
       {reach[0], {N(0), N(9), T("nueva")}, reach[1], reach[2], reach[3], reach[4]},
       -1},
      {"a row of the batch deleted", {reach[0], reach[1], reach[3], reach[4]}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    WriteWorkbook(file, {Sheet("Zorbito", reach)});
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    ASSERT_TRUE(ReplaceFile(file, CreateXlsx({Sheet("Zorbito", c.saved)}).value()));
    const std::string before = ReadWhole(file);

    const SaveOutcome outcome =
        store->Save({{0, {{"Caudal", N(5)}}}, {1, {{"Caudal", N(6)}}}, {3, {{"Caudal", N(8)}}}});
    auto reread = OpenOrFail(file);
    if (c.refusedAt >= 0) {
      EXPECT_EQ(outcome.status, SaveStatus::RowMoved);
      EXPECT_EQ(outcome.record, c.refusedAt);
      EXPECT_TRUE(ReadWhole(file) == before);
      continue;
    }
    ASSERT_TRUE(outcome);
    // Each section by its number holds the discharge saved for it, the other program's edit too.
    for (int r = 0; r < reread->RecordCount(); ++r) {
      const auto number = static_cast<std::size_t>(reread->At(r, 0).number);
      const Cell discharges[] = {N(0), N(5), N(6), N(0.5), N(8)};  // by section number
      ASSERT_LT(number, std::size(discharges));
      EXPECT_EQ(reread->At(r, 1), number == 0 ? N(9) : discharges[number]) << "record " << r;
    }
    if (std::string(c.name) == "another cell edited") {
      EXPECT_EQ(reread->At(1, 2), T("editada"));
    }
  }
}

// Another program replaces the workbook after the store merged into it and before the store's
// rename: its save is noticed at the last look and merged into, never replaced unseen. One that
// replaces it again at every merge is told as such, its last save kept.
TEST(BatchSave, AForeignSaveJustBeforeTheRenameIsMergedAgain) {
  struct Case {
    const char* name;
    int foreignSaves;  // how many merges the other program's saves follow
  };
  const Case cases[] = {{"once", 1}, {"at every merge", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path() / "rios.xlsx";
    WriteWorkbook(file, {Sheet("Zorbito", Reach(3))});
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    int saves = 0;
    store->SetBeforeRename([&] {
      if (saves < c.foreignSaves)
        SaveAsAnotherProgram(file, 2, "Nombre", T("ajena " + std::to_string(++saves)));
    });
    const SaveOutcome outcome = store->Save({{0, {{"Caudal", N(5)}}}});
    auto reread = OpenOrFail(file);
    EXPECT_EQ(reread->At(2, 2), T("ajena " + std::to_string(saves)));
    if (c.foreignSaves == 1) {
      ASSERT_TRUE(outcome);
      EXPECT_EQ(reread->At(0, 1), N(5));
    } else {
      EXPECT_EQ(outcome.status, SaveStatus::KeptChanging);
      EXPECT_EQ(reread->At(0, 1), N(0));
    }
    // No temporary file is left beside the workbook.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}

}  // namespace
}  // namespace orvandel::store
