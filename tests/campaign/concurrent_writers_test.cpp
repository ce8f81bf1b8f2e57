// Concurrent writers of one workbook: three processes of the suite save the discharge of a section
// each, over and over, while another program saves the workbook atomically without the suite's
// lock (it writes a temporary file with one more entry in a cell of its own and renames it over
// the workbook). No update is lost: each section keeps the last discharge saved for it, and every
// save of the other program is in the final workbook, but for one the suite could not see. That
// is a rename falling in the instant between a save's last look at the file and its own rename,
// which the README leaves open; the moments of every save are taken to tell those apart.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "store/locations.h"
#include "store/record_store.h"
#include "store/store_texts.h"
#include "tests/store/store_test_support.h"
#include "ui/shared/sample_sheets.h"

namespace orvandel::store {
namespace {

namespace fs = std::filesystem;

constexpr int suiteProcesses = 3;
constexpr int suiteSaves = 60;  // by process, during the race
constexpr int foreignSaves = 120;
constexpr int foreignRecord = 4;  // the other program's cell, on a row none of the suite saves
constexpr const char* foreignColumn = "Tipo1";

// Nanoseconds of a clock every process shares.
long long Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// The span of one save that renamed its file: from its last merge's complete temporary file (the
// suite) or its last look (the other program) to the end of its rename. A save that renamed
// nothing has none.
struct Span {
  long long from = 0, to = -1;
  bool Meets(const Span& other) const { return from <= other.to && other.from <= to; }
};

std::vector<Span> ReadSpans(const fs::path& log, std::vector<std::string>* marks = nullptr) {
  std::vector<Span> spans;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Span span;
    std::string mark;
    fields >> span.from >> span.to >> mark;
    if (mark == std::to_string(static_cast<int>(SaveStatus::Saved)) || mark == "visto" ||
        mark == "no-visto")
      spans.push_back(span);
    else
      spans.push_back({});
    if (marks != nullptr) marks->push_back(mark);
  }
  return spans;
}

// A process of the suite saving the discharge of `record` 1, 2, ... times, each save's span and
// status in its log; then, once the other program has stopped, a last save that must land.
[[noreturn]] void SaveAsTheSuite(const fs::path& file, int record, const fs::path& log,
                                 int goAhead) {
  std::ofstream out(log);
  StoreOpening opening = RecordStore::OpenFile(file, "Persecc$");
  if (!opening.store) _exit(2);
  const auto reopen = [&] {
    opening = RecordStore::OpenFile(file, "Persecc$");
    if (!opening.store) _exit(2);
  };
  const auto save = [&](int discharge) {
    long long renameFrom = 0;
    opening.store->SetBeforeRename([&] { renameFrom = Now(); });
    const SaveOutcome outcome = opening.store->Save({{record, {{"Caudal", N(discharge)}}}});
    out << renameFrom << ' ' << Now() << ' ' << static_cast<int>(outcome.status) << '\n';
    // A refused row is opened afresh, as a window reloads its row.
    if (outcome.status == SaveStatus::RowMoved) reopen();
    return outcome.status;
  };
  for (int discharge = 1; discharge <= suiteSaves; ++discharge) save(discharge);
  char go = 0;
  if (read(goAhead, &go, 1) != 1) _exit(4);
  // The row as it is now on disk, its last save perhaps renamed over by the other program.
  reopen();
  const SaveStatus last = save(suiteSaves + 1);
  out.close();
  _exit(last == SaveStatus::Saved ? 0 : 3);
}

// The other program: reads the workbook, appends its save's number to its cell, writes a
// temporary file and renames it over the workbook, looking once more just before the rename that
// the workbook is still the one it read (else it starts that save again). Each save's span, and
// whether a reader then found it on disk, go to its log.
[[noreturn]] void SaveAsAnotherProgram(const fs::path& file, const fs::path& log) {
  std::ofstream out(log);
  std::mt19937 random(7);
  const fs::path temporary = file.parent_path() / ".otro-Rios.tmp";
  for (int save = 1; save <= foreignSaves; ++save) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(200, 2000)(random)));
    for (int attempt = 0;; ++attempt) {
      if (attempt == 1000) _exit(5);  // the suite never left the file alone long enough
      // A rename replaces the file whole: what one opening reads is one version.
      const std::string bytes = ReadWhole(file);
      SheetTable table;
      if (ReadXlsxSheet(bytes, "Persecc", table) != XlsxStatus::Ok) _exit(2);
      const std::string entries =
          BoxText(table.At(foreignRecord, table.ColumnIndex(foreignColumn)));
      std::string edited;
      if (EditXlsxSheet(bytes, "Persecc",
                        {{foreignRecord, foreignColumn, T(entries + " " + std::to_string(save))}},
                        edited) != XlsxStatus::Ok)
        _exit(2);
      std::ofstream(temporary, std::ios::binary | std::ios::trunc) << edited;
      // Its last look reads the file whole: a number of a file removed is soon given to a new
      // one, and within a tick of the clock that stamps files it may have the same size.
      const long long from = Now();
      if (ReadWhole(file) != bytes) continue;
      if (::rename(temporary.c_str(), file.c_str()) != 0) _exit(3);
      const long long to = Now();
      SheetTable seen;
      const bool onDisk =
          ReadXlsxSheet(ReadWhole(file), "Persecc", seen) == XlsxStatus::Ok &&
          (" " + BoxText(seen.At(foreignRecord, seen.ColumnIndex(foreignColumn))) + " ")
                  .find(" " + std::to_string(save) + " ") != std::string::npos;
      out << from << ' ' << to << ' ' << (onDisk ? "visto" : "no-visto") << '\n';
      break;
    }
  }
  out.close();
  _exit(0);
}

TEST(ConcurrentWriters, NoUpdateIsLostButInTheInstantBeforeARename) {
  TempFolder folder;
  ASSERT_TRUE(SeedDataFolder(folder.path(), ui::SampleSheetHeaders()));
  const fs::path file = folder.path() / "Programas" / "Datos" / "Rios.xlsx";
  const StoreOpening initial = RecordStore::OpenFile(file, "Persecc$");
  ASSERT_TRUE(initial.store) << OpeningError(initial);
  ASSERT_GT(initial.store->RecordCount(), foreignRecord);
  ASSERT_EQ(BoxText(initial.store->At(foreignRecord, initial.store->ColumnIndex(foreignColumn))),
            "");
  // An open store prepares its first save on a thread: it is done before the processes are
  // forked, since a child forked beside a running thread may find its allocator locked.
  initial.store->AwaitSavePreparation();

  int goAhead[2];
  ASSERT_EQ(pipe(goAhead), 0);
  std::vector<pid_t> suite;
  for (int record = 0; record < suiteProcesses; ++record) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(goAhead[1]);
      SaveAsTheSuite(file, record, folder.path() / ("suite" + std::to_string(record)), goAhead[0]);
    }
    suite.push_back(child);
  }
  close(goAhead[0]);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) SaveAsAnotherProgram(file, folder.path() / "otro");
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The other program has stopped: each process of the suite makes its last save.
  const char go[suiteProcesses] = {};
  ASSERT_EQ(write(goAhead[1], go, suiteProcesses), suiteProcesses);
  close(goAhead[1]);
  for (const pid_t child : suite) {
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  std::vector<std::string> seen;
  const std::vector<Span> foreign = ReadSpans(folder.path() / "otro", &seen);
  ASSERT_EQ(foreign.size(), static_cast<std::size_t>(foreignSaves));
  std::vector<std::vector<Span>> suiteSpans;
  std::vector<std::vector<std::string>> suiteStatus(suiteProcesses);
  for (int record = 0; record < suiteProcesses; ++record)
    suiteSpans.push_back(
        ReadSpans(folder.path() / ("suite" + std::to_string(record)), &suiteStatus[record]));

  const StoreOpening after = RecordStore::OpenFile(file, "Persecc$");
  ASSERT_TRUE(after.store) << OpeningError(after);
  const RecordStore& store = *after.store;
  ASSERT_EQ(ReadIndependently(file).status, 0);
  // Each section of the suite holds its last discharge; every other cell is as it was.
  for (int r = 0; r < store.RecordCount(); ++r) {
    for (int c = 0; c < static_cast<int>(store.ColumnNames().size()); ++c) {
      if (r < suiteProcesses && store.ColumnNames()[c] == "Caudal") {
        EXPECT_EQ(store.At(r, c), N(suiteSaves + 1)) << "section " << r;
      } else if (!(r == foreignRecord && store.ColumnNames()[c] == foreignColumn)) {
        EXPECT_EQ(store.At(r, c), initial.store->At(r, c)) << "row " << r << " column " << c;
      }
    }
  }
  // The other program's saves, in their order, each once: every one a reader saw is there,
  // unless its rename met a save of the suite between that save's last look and its rename.
  std::istringstream entries(BoxText(store.At(foreignRecord, store.ColumnIndex(foreignColumn))));
  std::vector<bool> kept(foreignSaves + 1, false);
  int previous = 0, lostInTheInstant = 0;
  for (int entry; entries >> entry;) {
    ASSERT_GT(entry, previous);
    ASSERT_LE(entry, foreignSaves);
    kept[entry] = true;
    previous = entry;
  }
  const auto metTheSuite = [&](const Span& span) {
    for (const std::vector<Span>& spans : suiteSpans) {
      for (const Span& s : spans)
        if (s.Meets(span)) return true;
    }
    return false;
  };
  for (int save = 1; save <= foreignSaves; ++save) {
    const Span& span = foreign[static_cast<std::size_t>(save - 1)];
    if (kept[save] || seen[save - 1] != "visto") continue;
    ++lostInTheInstant;
    EXPECT_TRUE(metTheSuite(span)) << "the other program's save " << save << " was lost";
  }
  // A save of the suite refused because its own last save was renamed over by the other
  // program (within that program's own last look and rename) says so and loses nothing else.
  for (int record = 0; record < suiteProcesses; ++record) {
    for (std::size_t k = 0; k < suiteStatus[record].size(); ++k) {
      const int saved = std::stoi(suiteStatus[record][k]);
      if (saved == static_cast<int>(SaveStatus::Saved) ||
          saved == static_cast<int>(SaveStatus::KeptChanging))
        continue;
      ASSERT_EQ(saved, static_cast<int>(SaveStatus::RowMoved)) << "section " << record;
      bool met = false;
      for (std::size_t j = 0; j < k && !met; ++j) {
        for (const Span& f : foreign) met = met || suiteSpans[record][j].Meets(f);
      }
      EXPECT_TRUE(met) << "section " << record << " save " << k + 1 << " refused";
    }
  }
  RecordProperty("lost_in_the_last_instant", lostInTheInstant);
}

}  // namespace
}  // namespace orvandel::store
