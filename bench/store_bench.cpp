// The record store on a reach of 1,000 sections of 56 columns: opening the workbook (read,
// inflate, parse, index the rows) and writing back one row of computed results (re-read to
// detect edits by others, edit the sheet, rewrite the package, replace the file atomically).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/record_store.h"
#include "store/xlsx.h"

namespace {

namespace fs = std::filesystem;
using orvandel::store::Cell;

constexpr int sectionRows = 1000;
constexpr int columns = 56;

class Workbook {
 public:
  Workbook() {
    std::string pattern = (fs::temp_directory_path() / "orv-store-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    file_ = folder_ / "rios.xlsx";
    orvandel::store::SheetCells sheet;
    sheet.name = "Zorbito";
    for (int c = 0; c < columns; ++c) sheet.cells[{0, c}] = Cell::Text("col" + std::to_string(c));
    for (int r = 1; r <= sectionRows; ++r) {
      for (int c = 0; c < columns; ++c)
        sheet.cells[{r, c}] = c % 9 == 8 ? Cell::Text("---") : Cell::Number(100.0 + r * 0.01 + c);
    }
    std::ofstream(file_, std::ios::binary) << orvandel::store::CreateXlsx({sheet}).value();
  }
  ~Workbook() { fs::remove_all(folder_); }
  const fs::path& File() const { return file_; }

 private:
  fs::path folder_;
  fs::path file_;
};

void OpenWorkbook(benchmark::State& state) {
  Workbook workbook;
  for (auto _ : state) {
    auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
    if (!opening.store) state.SkipWithError(opening.error.c_str());
    benchmark::DoNotOptimize(opening.store);
  }
}
BENCHMARK(OpenWorkbook)->Unit(benchmark::kMillisecond);

void WriteBackOneRow(benchmark::State& state) {
  Workbook workbook;
  auto opening = orvandel::store::RecordStore::OpenFile(workbook.File(), "Zorbito$");
  if (!opening.store) {
    state.SkipWithError(opening.error.c_str());
    return;
  }
  int row = 0;
  double value = 0.0;
  for (auto _ : state) {
    // The results of one section computation: 24 boxes, numbers and marks.
    std::vector<std::pair<std::string, Cell>> cells;
    for (int c = 32; c < columns; ++c)
      cells.emplace_back("col" + std::to_string(c),
                         c == 50 ? Cell::Text("Yc>h") : Cell::Number(value += 0.25));
    std::string error = opening.store->Write(row, cells);
    if (!error.empty()) state.SkipWithError(error.c_str());
    row = (row + 37) % sectionRows;
  }
}
BENCHMARK(WriteBackOneRow)->Unit(benchmark::kMillisecond);

}  // namespace
