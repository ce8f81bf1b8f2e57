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
#include "store/store_texts.h"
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

// A holder killed while it holds the lock leaves the lock file, which holds no lock: a save takes
// it at once, and the next opening removes it.
TEST(SaveLock, ALockFileLeftByAKilledHolderStopsNoSave) {
  TempFolder dir;
  const fs::path file = WorkbookOfRows(dir, 1);
  for (const bool opening : {false, true}) {
    SCOPED_TRACE(opening ? "then an opening" : "then a save");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileOutcome outcome;
      SaveLock held = SaveLock::Take(file, &outcome);
      _exit(held ? 0 : 2);  // no destructor runs, as under a kill
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_EQ(Names(dir.path()).size(), 2u);  // the workbook and the lock file left
    if (opening) {
      StoreOpening opened = RecordStore::OpenFile(file, "Zorbito$");
      ASSERT_TRUE(opened.store) << OpeningError(opened);
    } else {
      FileOutcome outcome;
      EXPECT_TRUE(SaveLock::Take(file, &outcome, 1));
    }
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"rios.xlsx"});
  }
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

// A link in the data folder to something that is no workbook is refused before anything is made
// beside what it leads to; a lock file that is itself a link is said in Spanish. Links to
// workbooks and folders elsewhere are followed.
TEST(SaveLock, LinksAreFollowedToWorkbooksOnlyAndNothingIsMadeBesideAnythingElse) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& elsewhere);  // the target, in a folder of its own
    FileError refused;
  };
  const Case cases[] = {
      {"named pipe", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }, FileError::Pipe},
      {"folder", [](const fs::path& at) { fs::create_directory(at); }, FileError::Folder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::create_directory(dir.path() / "otra");
    const fs::path target = dir.path() / "otra" / "rios.xlsx";
    c.make(target);
    fs::create_directory(dir.path() / "datos");
    fs::create_symlink(target, dir.path() / "datos" / "rios.xlsx");
    FileOutcome outcome;
    EXPECT_FALSE(SaveLock::Take(dir.path() / "datos" / "rios.xlsx", &outcome));
    EXPECT_EQ(outcome.error, c.refused);
    StoreOpening opening = RecordStore::Open(dir.path() / "datos", "rios.xls", "Zorbito$");
    EXPECT_FALSE(opening.store);
    EXPECT_EQ(Names(dir.path() / "otra"), std::set<std::string>{"rios.xlsx"});
  }
  // A device: no lock file in /dev, whoever runs the test.
  TempFolder dir;
  fs::create_symlink("/dev/null", dir.path() / "rios.xlsx");
  StoreOpening opening = RecordStore::Open(dir.path(), "rios.xls", "Zorbito$");
  EXPECT_EQ(OpeningError(opening), "No se pudo leer el libro \"" +
                                       (dir.path() / "rios.xlsx").string() +
                                       "\": es un dispositivo, no un archivo.");
  EXPECT_FALSE(fs::exists("/dev/.null.orv-lock"));

  // A data folder whose sub-folder is a link to a shared folder: opened and saved through it.
  TempFolder shared;
  fs::create_directories(shared.path() / "Datos");
  WriteWorkbook(shared.path() / "Datos" / "Rios.xlsx",
                {Sheet("Persecc", {{T("SecId"), T("Caudal")}, {N(1), N(10)}})});
  TempFolder data;
  fs::create_symlink(shared.path(), data.path() / "Programas");
  StoreOpening linked =
      RecordStore::Open(data.path(), "C:\\Programas\\Datos\\Rios.xls", "Persecc$");
  ASSERT_TRUE(linked.store) << OpeningError(linked);
  ASSERT_TRUE(linked.store->Write(0, {{"Caudal", N(12)}}));
  EXPECT_EQ(Names(shared.path() / "Datos"), std::set<std::string>{"Rios.xlsx"});
  EXPECT_TRUE(fs::is_symlink(data.path() / "Programas"));

  // A lock file that is a link is never followed, and the save says why in Spanish.
  const fs::path lockFile = shared.path() / "Datos" / ".Rios.xlsx.orv-lock";
  fs::create_symlink("/tmp", lockFile);
  const SaveOutcome refused = linked.store->Write(0, {{"Caudal", N(13)}});
  EXPECT_EQ(refused.file.error, FileError::LinkedLock);
  const std::string message = SaveMessage(*linked.store, refused);
  EXPECT_NE(message.find("el archivo de bloqueo junto al libro es un enlace simbólico"),
            std::string::npos)
      << message;
  EXPECT_TRUE(fs::is_symlink(lockFile));
}

}  // namespace
}  // namespace orvandel::store
