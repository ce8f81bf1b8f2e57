// Saves killed at random moments: the reach window of orvandel-cli saves the discharge and the
// roughness of every section of the sample workbook, pass after pass, and is killed (SIGKILL)
// somewhere in the run. Afterwards the workbook opens, every other cell is as it was, each row
// holds both its cells from one save (never one old and one new), and the rows together are the
// workbook after some number of the run's saves in their order: none lost, none half there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "store/record_store.h"
#include "store/store_texts.h"
#include "tests/store/store_test_support.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLocation = "C:\\Programas\\Datos\\Rios.xls";
constexpr const char* kSheet = "Persecc$";
constexpr int passes = 10;

// One save of the run: the row left by a move, and the discharge typed into it (the roughness
// typed with it is a quarter more).
struct RowSave {
  int record;
  int discharge;
};

// Starts orvandel-cli on the reach window with the script, its output thrown away.
pid_t StartDriver(const fs::path& data, const fs::path& script) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("LC_ALL", "C", 1);
    execl(ORV_CLI_PROGRAM, ORV_CLI_PROGRAM, "--data-dir", data.c_str(), "Form2", script.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// The rows' (discharge, roughness), and every cell of the sheet as read.
struct Workbook {
  std::vector<std::pair<Cell, Cell>> rows;
  std::vector<std::vector<Cell>> cells;
};

Workbook Read(const fs::path& data) {
  Workbook book;
  const StoreOpening opening = RecordStore::Open(data, kLocation, kSheet);
  EXPECT_TRUE(opening.store) << OpeningError(opening);
  if (!opening.store) return book;
  const RecordStore& store = *opening.store;
  for (int r = 0; r < store.RecordCount(); ++r) {
    book.rows.emplace_back(store.At(r, store.ColumnIndex("Caudal")),
                           store.At(r, store.ColumnIndex("Rugosidad")));
    book.cells.emplace_back();
    for (int c = 0; c < static_cast<int>(store.ColumnNames().size()); ++c)
      book.cells.back().push_back(store.At(r, c));
  }
  return book;
}

TEST(KilledSaves, EveryRowIsItsOldOrItsNewVersionAndNoSaveIsLost) {
  TempFolder folder;
  const fs::path data = folder.path() / "datos";
  const fs::path script = folder.path() / "guion.txt";
  // The first run seeds the data folder and saves nothing.
  std::ofstream(script) << "close\n";
  const pid_t seeding = StartDriver(data, script);
  int status = 0;
  ASSERT_EQ(waitpid(seeding, &status, 0), seeding);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const Workbook initial = Read(data);
  const int records = static_cast<int>(initial.rows.size());
  ASSERT_GE(records, 3);
  constexpr std::size_t dischargeColumn = 2,
                        roughnessColumn = 3;  // "Caudal" and "Rugosidad" of the sample
  ASSERT_EQ(initial.rows[0].first, initial.cells[0][dischargeColumn]);
  ASSERT_EQ(initial.rows[0].second, initial.cells[0][roughnessColumn]);

  std::mt19937 random(31);
  std::vector<std::pair<Cell, Cell>> before = initial.rows;
  Clock::duration wholeRun{};
  int killedInTheRun = 0;
  constexpr int rounds = 25;
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Each pass types new values into every row and moves on, which saves the row left.
    std::vector<RowSave> saves;
    std::string text;
    for (int pass = 1; pass <= passes; ++pass) {
      for (int r = 0; r < records; ++r) {
        const int discharge = 1000 * round + pass;
        text += "type Text95 " + std::to_string(discharge) + "\n";
        text += "type Text93 " + std::to_string(discharge) + ".25\n";
        text += r + 1 < records ? "move next\n" : "move first\n";
        saves.push_back({r, discharge});
      }
    }
    std::ofstream(script, std::ios::trunc) << text;

    // The first run ends on its own and tells how long a run takes; the others are killed at a
    // moment drawn over that time.
    const Clock::time_point start = Clock::now();
    const pid_t child = StartDriver(data, script);
    ASSERT_GT(child, 0);
    if (round > 1) {
      const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(wholeRun) *
                        std::uniform_real_distribution<double>(0.0, 1.1)(random);
      std::this_thread::sleep_for(wait);
      ::kill(child, SIGKILL);
    }
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (round == 1) {
      wholeRun = Clock::now() - start;
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
      killedInTheRun += WIFSIGNALED(status) ? 1 : 0;
    }

    const Workbook after = Read(data);
    ASSERT_EQ(after.rows.size(), initial.rows.size());
    // Every other cell is untouched, and no temporary file of a killed save is left once the
    // workbook was opened again.
    for (int r = 0; r < records; ++r) {
      for (std::size_t c = 0; c < initial.cells[r].size(); ++c) {
        if (c == dischargeColumn || c == roughnessColumn) continue;
        ASSERT_EQ(after.cells[r][c], initial.cells[r][c]) << "row " << r << " column " << c;
      }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "Programas" / "Datos")) {
      EXPECT_EQ(entry.path().filename().string().find(temporaryMark), std::string::npos)
          << entry.path();
    }
    // The rows are those before the run with its first `done` saves made, for one `done`.
    bool found = false;
    std::vector<std::pair<Cell, Cell>> expected = before;
    for (std::size_t done = 0; !found && done <= saves.size(); ++done) {
      if (done > 0) {
        const RowSave& save = saves[done - 1];
        expected[static_cast<std::size_t>(save.record)] = {N(save.discharge),
                                                           N(save.discharge + 0.25)};
      }
      found = expected == after.rows;
    }
    std::string shown;
    for (const auto& [discharge, roughness] : after.rows)
      shown += " (" + BoxText(discharge) + ", " + BoxText(roughness) + ")";
    ASSERT_TRUE(found) << "rows as found:" << shown;
    before = after.rows;
  }
  // Enough of the moments drawn fall inside the runs, however the machine's load varies.
  EXPECT_GE(killedInTheRun, rounds / 4);
}

}  // namespace
}  // namespace orvandel::store
