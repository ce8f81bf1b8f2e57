// Work over many rows, each figure beside the cost of the one request it repeats:
// - "(Y?)" of Form5 on every row of a workbook of 10,000 sections, each row on a scratch copy of
//   the window, the CSV written and every row's results kept in one save (`batch --guardar`);
// - a reach of 50 sections of Form3 computed in one step (`run-reach normal`), in the window
//   and as a whole run of orvandel-cli.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/cell.h"
#include "store/locations.h"
#include "store/xlsx/xlsx.h"
#include "ui/form3/form3.h"
#include "ui/form5/form5.h"
#include "ui/natural/reach_run.h"
#include "ui/shared/row_batch.h"
#include "ui/shared/windows.h"

namespace {

namespace fs = std::filesystem;
using orvandel::store::Cell;
namespace ui = orvandel::ui;

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "orv-batch-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// A sheet whose header is every column the window binds ("#" written as "."), then one row per
// entry of column values.
void WriteSheet(const fs::path& file, const std::string& sheetName, const ui::ControlTable& table,
                const std::vector<std::map<std::string, double>>& rows) {
  orvandel::store::SheetCells sheet{sheetName, {}};
  const std::vector<orvandel::store::BoundColumn> columns = ui::BoundColumns(table);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    std::string header = columns[c].column;
    for (char& ch : header)
      if (ch == '#') ch = '.';
    sheet.cells[{0, c}] = Cell::Text(header);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const auto value = rows[r].find(columns[c].column);
      if (value != rows[r].end()) sheet.cells[{r + 1, c}] = Cell::Number(value->second);
    }
  }
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << orvandel::store::CreateXlsx({sheet}).value();
}

// A trapezoid 5 m wide at the bed, walls 1.5 to 1, tabled every 0.25 m up to 3 m, carrying
// `discharge` with n = 0.025, and a flood plain 60 m wide.
std::map<std::string, double> Trapezoid(int secId, int count, double bed, double discharge) {
  std::map<std::string, double> row = {{"SecId", secId},      {"No#secciones", count},
                                       {"Rugosidad", 0.025},  {"So", 0.0005},
                                       {"Pendiente", 0.0005}, {"Caudal", discharge},
                                       {"ancho zi", 60},      {"rugosidad zi", 0.05},
                                       {"Zfondo", bed},       {"Abscisa", 500.0 * (secId - 1)},
                                       {"Darrastre", 10}};
  for (int i = 1; i <= 13; ++i) {
    const double height = 0.25 * (i - 1);
    row["z" + std::to_string(i)] = bed + height;
    row["t" + std::to_string(i)] = 5.0 + 3.0 * height;
  }
  return row;
}

std::unique_ptr<orvandel::common::Form> Opened(const std::string& name, const fs::path& folder) {
  std::unique_ptr<orvandel::common::Form> form = ui::CreateWindow(name, ui::WindowOptions{folder});
  form->Load();
  return form;
}

void WriteNaturalChannel(const fs::path& folder, int rows) {
  std::vector<std::map<std::string, double>> cells;
  for (int r = 0; r < rows; ++r) cells.push_back(Trapezoid(1, 3, 100.0, 4.0 + (r % 400) * 0.05));
  WriteSheet(folder / "rios.xlsx", "Zorbito", ui::Form5Layout(), cells);
}

// "(Y?)" once on the window as it stands: the cost of one row's request.
void BM_Form5DepthRequest(benchmark::State& state) {
  Folder folder;
  WriteNaturalChannel(folder.Path(), 1);
  auto form = Opened("Form5", folder.Path());
  auto& window = dynamic_cast<ui::Form5&>(*form);
  for (auto _ : state) benchmark::DoNotOptimize(window.RequestDepth());
}
BENCHMARK(BM_Form5DepthRequest)->Unit(benchmark::kMicrosecond);

// A scratch copy of the window opened on a row's texts: what each row of a batch adds to its
// request.
void BM_Form5ScratchCopy(benchmark::State& state) {
  Folder folder;
  WriteNaturalChannel(folder.Path(), 1);
  auto form = Opened("Form5", folder.Path());
  auto& window = dynamic_cast<ui::WindowBase&>(*form);
  const auto texts = window.Binding()->RowTexts(0);
  for (auto _ : state) {
    std::unique_ptr<orvandel::common::Form> copy =
        ui::CreateWindow("Form5", ui::WindowOptions{folder.Path()});
    dynamic_cast<ui::WindowBase&>(*copy).Binding()->OpenOnTexts(texts);
    copy->Load();
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Form5ScratchCopy)->Unit(benchmark::kMicrosecond);

// `batch Command2 FILE.csv --guardar` over 10,000 rows: scratch copies, the CSV, one save.
void BM_Form5EveryRowKept(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Folder folder;
  for (auto _ : state) {
    state.PauseTiming();
    WriteNaturalChannel(folder.Path(), rows);
    auto form = Opened("Form5", folder.Path());
    auto& window = dynamic_cast<ui::WindowBase&>(*form);
    state.ResumeTiming();
    const ui::RowBatchResult result =
        ui::RunEveryRowInto(window, {"Command2", true}, folder.Path() / "filas.csv");
    if (result.end != ui::RowBatchEnd::Done) state.SkipWithError("the batch did not end Done");
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.counters["per_row_us"] = benchmark::Counter(
      static_cast<double>(rows) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Form5EveryRowKept)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int reachSections = 50;

void WriteScourReach(const fs::path& folder) {
  std::vector<std::map<std::string, double>> rows;
  for (int k = 1; k <= reachSections; ++k)
    rows.push_back(Trapezoid(k, reachSections, 101.0 - 0.25 * (k - 1), 12.0));
  WriteSheet(orvandel::store::WorkbookFileFor(
                 orvandel::store::MapFixedLocation(folder, "C:\\Quenvaro\\Quenvaro.xls")),
             "secciones ", ui::Form3Layout(), rows);
}

// "(Y?)" once on a Form3 section: the cost of one section's request.
void BM_Form3SectionRequest(benchmark::State& state) {
  Folder folder;
  WriteScourReach(folder.Path());
  auto form = Opened("Form3", folder.Path());
  auto& window = dynamic_cast<ui::Form3&>(*form);
  for (auto _ : state) benchmark::DoNotOptimize(window.RequestSection());
}
BENCHMARK(BM_Form3SectionRequest)->Unit(benchmark::kMicrosecond);

// `run-reach normal` in the window: 50 presses of "(Y?)" and moves, one save of the rows left,
// the start depth and "Perfiles".
void BM_Form3ReachInOneStep(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    state.PauseTiming();
    WriteScourReach(folder.Path());
    auto form = Opened("Form3", folder.Path());
    auto& window = dynamic_cast<ui::WindowBase&>(*form);
    state.ResumeTiming();
    const ui::ReachRunResult result = ui::RunReach(window, {}, {});
    if (result.end != ui::ReachRunEnd::Done) state.SkipWithError(result.message.c_str());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Form3ReachInOneStep)->Unit(benchmark::kMillisecond);

// The same as a whole run of the driver: start, open the workbook, run-reach, keep the last row.
void BM_Form3ReachInTheDriver(benchmark::State& state) {
  Folder folder;
  std::ofstream(folder.Path() / "tramo.txt") << "run-reach normal\n";
  const std::string command = std::string("'") + ORV_CLI_PROGRAM + "' --data-dir '" +
                              folder.Path().string() + "' Form3 '" +
                              (folder.Path() / "tramo.txt").string() + "'";
  for (auto _ : state) {
    state.PauseTiming();
    WriteScourReach(folder.Path());
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("orvandel-cli failed");
  }
}
BENCHMARK(BM_Form3ReachInTheDriver)->Unit(benchmark::kMillisecond);

}  // namespace
