// The record store on reaches of 1,000 and 10,000 sections of 56 columns: opening the workbook
// (read, inflate, parse, index the rows), writing back one row of computed results, and walking
// every row with a change on each, one save a row or all of them in one save; the first save after
// opening also on 100,000 sparse sections, with its peak memory beside the opening's. Each figure
// is also given as a ratio to what the disk and zlib cannot avoid, measured in the same run:
// writing and syncing a file as large as the workbook (`floor_ms`, `ratio`) for a write-back,
// inflating the sheet for an open.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "store/store_texts.h"
#include "store/xlsx/xlsx.h"
#include "store/xlsx/zip_archive.h"

namespace {

namespace fs = std::filesystem;
using orvandel::store::Cell;
using Clock = std::chrono::steady_clock;

constexpr int columns = 56;
constexpr int floorRepeats = 5;

class Workbook {
 public:
  // Dense: every one of the 56 cells of a row holds a number or a mark. Sparse: one cell in seven.
  explicit Workbook(int sectionRows, bool sparse = false) {
    std::string pattern = (fs::temp_directory_path() / "orv-store-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    file_ = folder_ / "rios.xlsx";
    orvandel::store::SheetCells sheet;
    sheet.name = "Zorbito";
    for (int c = 0; c < columns; ++c) sheet.cells[{0, c}] = Cell::Text("col" + std::to_string(c));
    for (int r = 1; r <= sectionRows; ++r) {
      for (int c = sparse ? r % 7 : 0; c < columns; c += sparse ? 7 : 1)
        sheet.cells[{r, c}] = c % 9 == 8 ? Cell::Text("---") : Cell::Number(100.0 + r * 0.01 + c);
    }
    std::ofstream(file_, std::ios::binary) << orvandel::store::CreateXlsx({sheet}).value();
  }
  ~Workbook() { fs::remove_all(folder_); }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;
  const fs::path& File() const { return file_; }
  const fs::path& Folder() const { return folder_; }
  std::string Bytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  fs::path folder_;
  fs::path file_;
};

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The best of a few runs of `work`, in seconds: the floor a store operation is compared with.
double BestOf(const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < floorRepeats; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

// Writing the workbook's bytes to a new file beside it and syncing them, as any save must.
double WriteAndSyncFloor(const Workbook& workbook) {
  const std::string bytes = workbook.Bytes();
  const fs::path copy = workbook.Folder() / "floor.bin";
  const double best = BestOf([&] {
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
  });
  fs::remove(copy);
  return best;
}

// Inflating the sheet's entry, as any reader of the workbook must.
double InflateFloor(const Workbook& workbook, std::size_t* sheetBytes) {
  const std::string bytes = workbook.Bytes();
  return BestOf([&] {
    const orvandel::store::ZipReader zip(bytes);
    const auto sheet = zip.Read("xl/worksheets/sheet1.xml");
    *sheetBytes = sheet ? sheet->size() : 0;
    benchmark::DoNotOptimize(sheet);
  });
}

// The results of one section computation: 24 boxes, numbers and marks.
std::vector<std::pair<std::string, Cell>> Results(double& value) {
  std::vector<std::pair<std::string, Cell>> cells;
  for (int c = 32; c < columns; ++c)
    cells.emplace_back("col" + std::to_string(c),
                       c == 50 ? Cell::Text("Yc>h") : Cell::Number(value += 0.25));
  return cells;
}

// A figure of /proc/self/status ("VmRSS", "VmHWM"), in KiB; -1 when it cannot be read.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0)
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  }
  return -1;
}

// Peak resident memory, in MiB, that opening the workbook adds to the process: the heap given
// back and the peak reset first, so that earlier benchmarks neither hide nor inflate it.
double OpeningPeak_MiB(const Workbook& workbook) {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKiB("VmRSS");
  auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
  const long peak = StatusKiB("VmHWM");
  if (!opening.store || before < 0 || peak < 0) return -1.0;
  return static_cast<double>(peak - before) / 1024.0;
}

void OpenWorkbook(benchmark::State& state) {
  const Workbook workbook(static_cast<int>(state.range(0)));
  std::size_t sheetBytes = 0;
  const double floor = InflateFloor(workbook, &sheetBytes);
  double spent = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
    spent += Seconds(Clock::now() - start);
    if (!opening.store) state.SkipWithError(orvandel::store::OpeningError(opening).c_str());
    benchmark::DoNotOptimize(opening.store);
  }
  const double each = spent / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = each / floor;
  state.counters["sheet_xml_MiB"] = static_cast<double>(sheetBytes) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = OpeningPeak_MiB(workbook);
}
BENCHMARK(OpenWorkbook)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void WriteBackOneRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Workbook workbook(rows);
  const double floor = WriteAndSyncFloor(workbook);
  auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
  if (!opening.store) {
    state.SkipWithError(orvandel::store::OpeningError(opening).c_str());
    return;
  }
  int row = 0;
  double value = 0.0;
  double spent = 0.0;
  for (auto _ : state) {
    const auto cells = Results(value);
    const auto start = Clock::now();
    const std::string error =
        orvandel::store::SaveMessage(*opening.store, opening.store->Write(row, cells));
    spent += Seconds(Clock::now() - start);
    if (!error.empty()) state.SkipWithError(error.c_str());
    row = (row + 37) % rows;
  }
  const double each = spent / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = each / floor;
}
BENCHMARK(WriteBackOneRow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Peak resident memory, in MiB, that opening the workbook and saving one row in it add to the
// process, measured as for the opening alone: the first save must stay within the opening's peak.
double OpenAndFirstSavePeak_MiB(const Workbook& workbook, int rows) {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKiB("VmRSS");
  auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
  if (!opening.store) return -1.0;
  double value = 0.0;
  if (!opening.store->Write(rows / 2, Results(value))) return -1.0;
  const long peak = StatusKiB("VmHWM");
  if (before < 0 || peak < 0) return -1.0;
  return static_cast<double>(peak - before) / 1024.0;
}

// The first save after opening, alone: every later save reuses what it leaves behind. The store
// prepares it beside the window as soon as it opens; a person takes longer than that to change a
// row, so the save is timed once the preparation is done (`prepare_ms`, from the opening's end).
void FirstSaveAfterOpening(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Workbook workbook(rows, state.range(1) != 0);
  const double floor = WriteAndSyncFloor(workbook);
  double value = 0.0;
  double spent = 0.0;
  double preparing = 0.0;
  int row = 0;
  for (auto _ : state) {
    auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
    if (!opening.store) {
      state.SkipWithError(orvandel::store::OpeningError(opening).c_str());
      break;
    }
    const auto opened = Clock::now();
    opening.store->AwaitSavePreparation();
    preparing += Seconds(Clock::now() - opened);
    const auto cells = Results(value);
    const auto start = Clock::now();
    const std::string error =
        orvandel::store::SaveMessage(*opening.store, opening.store->Write(row, cells));
    const double took = Seconds(Clock::now() - start);
    state.SetIterationTime(took);
    spent += took;
    if (!error.empty()) state.SkipWithError(error.c_str());
    row = (row + 37) % rows;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = spent / iterations / floor;
  state.counters["prepare_ms"] = preparing / iterations * 1e3;
  state.counters["open_peak_MiB"] = OpeningPeak_MiB(workbook);
  state.counters["open_save_peak_MiB"] = OpenAndFirstSavePeak_MiB(workbook, rows);
}
// Timed by hand, so that the time shown is the save's and not the opening's before it: 10,000
// dense rows and 100,000 sparse ones.
BENCHMARK(FirstSaveAfterOpening)
    ->Args({10000, 0})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A reach computed section by section: every row written back once, in order.
void WalkEveryRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Workbook workbook(rows);
  auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
  if (!opening.store) {
    state.SkipWithError(orvandel::store::OpeningError(opening).c_str());
    return;
  }
  double value = 0.0;
  for (auto _ : state) {
    for (int row = 0; row < rows; ++row) {
      const std::string error =
          orvandel::store::SaveMessage(*opening.store, opening.store->Write(row, Results(value)));
      if (!error.empty()) {
        state.SkipWithError(error.c_str());
        break;
      }
    }
  }
}
BENCHMARK(WalkEveryRow)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// A request run on every row of a reach, its results kept by one save at the end: a batch of
// 10,000 row edits with one replace and one sync of the workbook.
void SaveEveryRowInOneBatch(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const Workbook workbook(rows);
  const double floor = WriteAndSyncFloor(workbook);
  double value = 0.0;
  double spent = 0.0;
  for (auto _ : state) {
    auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
    if (!opening.store) {
      state.SkipWithError(orvandel::store::OpeningError(opening).c_str());
      break;
    }
    std::vector<orvandel::store::RowEdit> edits;
    edits.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) edits.push_back({row, Results(value)});
    const auto start = Clock::now();
    const orvandel::store::SaveOutcome saved = opening.store->Save(edits);
    const double took = Seconds(Clock::now() - start);
    state.SetIterationTime(took);
    spent += took;
    if (!saved) state.SkipWithError(orvandel::store::SaveMessage(*opening.store, saved).c_str());
  }
  const double each = spent / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = each / floor;
}
// Timed by hand: the save alone, without the opening before it.
BENCHMARK(SaveEveryRowInOneBatch)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
