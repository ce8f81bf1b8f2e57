#include "store/file_safety/save_lock.h"
#include "store/store_texts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "store/record_store.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

fs::path WorkbookOfRows(const TempFolder& dir, int rows) {
  std::vector<std::vector<Cell>> cells = {{T("SecId"), T("Caudal"), T("Nombre")}};
  for (int r = 1; r <= rows; ++r) cells.push_back({N(r), N(0), T("fila 0")});
  const fs::path file = dir.path() / "rios.xlsx";
  WriteWorkbook(file, {Sheet("Zorbito", cells)});
  return file;
}

TEST(SaveLock, OneHolderAtATimeAndNoLockFileLeftBehind) {
  TempFolder dir;
  const fs::path file = WorkbookOfRows(dir, 1);
  FileOutcome outcome;
  {
    SaveLock first = SaveLock::Take(file, &outcome);
    ASSERT_TRUE(first) << static_cast<int>(outcome.error);
    SaveLock second = SaveLock::Take(file, &outcome, 3);
    EXPECT_FALSE(second);
    EXPECT_EQ(outcome.error, FileError::Busy);
  }
  SaveLock again = SaveLock::Take(file, &outcome, 1);
  EXPECT_TRUE(again);
  EXPECT_EQ(Names(dir.path()).size(), 2u);  // the workbook and the lock file, while held
  { SaveLock released = std::move(again); }
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"rios.xlsx"});
}

// A save killed before its rename leaves its temporary file: the next opening removes it, and
// only it, whatever else lies beside the workbook under similar names.
TEST(SaveLock, OpeningRemovesTheSuitesStaleTemporariesOnly) {
  TempFolder dir;
  const fs::path file = WorkbookOfRows(dir, 1);
  for (int kill = 0; kill < 2; ++kill) {
    const int status = ReplaceStoppedBeforeRename(file);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  }
  ASSERT_EQ(Names(dir.path()).size(), 3u);
  const std::set<std::string> others = {"rios.xlsx", ".rios.xlsx.Ab12Cd", ".rios.xlsx.orv-Ab12",
                                        ".otro.xlsx.orv-Ab12Cd", "rios.xlsx.orv-Ab12Cd"};
  for (const std::string& name : others) {
    if (name != "rios.xlsx") std::ofstream(dir.path() / name) << "de otro programa";
  }
  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  EXPECT_EQ(Names(dir.path()), others);
}

// Saves killed at random moments: the workbook always opens, with the row as it was before
// the save or after it, whole, and the next opening leaves no temporary file behind.
TEST(SaveLock, AKilledSaveLeavesTheOldRowOrTheNewOneWhole) {
  TempFolder dir;
  const fs::path file = WorkbookOfRows(dir, 2);
  std::mt19937 random(11);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
      if (!opening.store) _exit(2);
      for (int value = 1;; ++value) {
        if (!opening.store->Write(
                1, {{"Caudal", N(value)}, {"Nombre", T("fila " + std::to_string(value))}}))
          _exit(3);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped on its own";

    StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
    ASSERT_TRUE(opening.store) << OpeningError(opening);
    const Cell discharge = opening.store->At(1, 1);
    ASSERT_EQ(discharge.kind, Cell::Kind::Number);
    EXPECT_EQ(opening.store->At(1, 2), T("fila " + FileNumberText(discharge.number)));
    EXPECT_EQ(opening.store->At(0, 2), T("fila 0"));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"rios.xlsx"});
  }
}

// Two processes save different rows of one workbook, each many times: the last value of each
// is in the file, however their saves interleave.
TEST(SaveLock, TwoProcessesSavingDifferentRowsKeepEachOthersRows) {
  TempFolder dir;
  const fs::path file = WorkbookOfRows(dir, 2);
  constexpr int saves = 300;
  std::vector<pid_t> children;
  for (int row = 0; row < 2; ++row) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
      if (!opening.store) _exit(2);
      for (int value = 1; value <= saves; ++value) {
        if (!opening.store->Write(row, {{"Caudal", N(value)}})) _exit(3);
      }
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  StoreOpening opening = RecordStore::OpenFile(file, "Zorbito$");
  ASSERT_TRUE(opening.store) << OpeningError(opening);
  EXPECT_EQ(opening.store->At(0, 1), N(saves));
  EXPECT_EQ(opening.store->At(1, 1), N(saves));
}

}  // namespace
}  // namespace orvandel::store
