// A sheet beyond the store's bounds, refused as it inflates: 4,194,305 cells in the first 17 MB
// of its XML, then 200 MB of blanks. The refusal is given with its floor, inflating the whole
// sheet (`floor_ms`, `ratio`), and with the memory it adds at its peak (`peak_MiB`), against
// the sheet's XML (`sheet_xml_MiB`).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "store/xlsx/xlsx.h"
#include "store/xlsx/zip_archive.h"

namespace {

using Clock = std::chrono::steady_clock;
using orvandel::store::XlsxStatus;

std::string OversizedPackage(std::size_t* xmlBytes) {
  std::string xml =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Q</t></is></c></row><row r=\"2\">";
  for (long i = 0; i <= orvandel::store::maxSheetCells; ++i) xml += "<c/>";
  xml += "</row>";
  xml.append(200u << 20, ' ');
  xml += "</sheetData></worksheet>";
  *xmlBytes = xml.size();
  orvandel::store::SheetCells sheet{"Hoja", {}};
  sheet.cells[{0, 0}] = orvandel::store::Cell::Text("x");
  return orvandel::store::RewriteZip(orvandel::store::CreateXlsx({sheet}).value(),
                                     {{"xl/worksheets/sheet1.xml", xml}})
      .value();
}

long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0)
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  }
  return -1;
}

void RefuseOversizedSheet(benchmark::State& state) {
  std::size_t xmlBytes = 0;
  const std::string package = OversizedPackage(&xmlBytes);
  double floor = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    const orvandel::store::ZipReader zip(package);
    benchmark::DoNotOptimize(zip.Read("xl/worksheets/sheet1.xml"));
    floor = std::min(floor, std::chrono::duration<double>(Clock::now() - start).count());
  }
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKiB("VmRSS");
  double spent = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    orvandel::store::SheetTable table;
    if (orvandel::store::ReadXlsxSheet(package, "Hoja", table) != XlsxStatus::TooLarge)
      state.SkipWithError("the sheet was not refused");
    spent += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const long peak = StatusKiB("VmHWM");
  const double each = spent / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["ratio"] = each / floor;
  state.counters["sheet_xml_MiB"] = static_cast<double>(xmlBytes) / (1024.0 * 1024.0);
  state.counters["peak_MiB"] = before < 0 || peak < 0 ? -1.0 : (peak - before) / 1024.0;
}
BENCHMARK(RefuseOversizedSheet)->Unit(benchmark::kMillisecond);

}  // namespace
