// What a small hostile workbook may cost: a sheet whose XML holds a long stretch without a row
// end (a run of blanks, one long text) opens and saves in time that grows with its size, not its
// square; and a sheet beyond the bounds is refused as soon as the count passes one, without
// inflating the rest of it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "store/xlsx/xlsx.h"
#include "store/xlsx/zip_archive.h"

namespace orvandel::store {
namespace {

using Clock = std::chrono::steady_clock;

const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// The store's own one-sheet workbook with its sheet replaced.
std::string Package(const std::string& sheetXml) {
  SheetCells sheet{"Hoja", {}};
  sheet.cells[{0, 0}] = Cell::Text("x");
  return RewriteZip(CreateXlsx({sheet}).value(), {{"xl/worksheets/sheet1.xml", sheetXml}}).value();
}

const std::string header =
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Q</t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row>";

std::string Sheet(const std::string& rows) {
  return "<worksheet " + ns + "><sheetData>" + header + rows +
         "<row r=\"9\"><c r=\"A9\"><v>2</v></c></row></sheetData></worksheet>";
}

// The shortest of a few runs, in seconds: the machine's other work only ever adds.
double Seconds(const std::function<void()>& work, int runs = 3) {
  double best = 1e9;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

TEST(HostileSheetCost, ALongStretchWithoutARowEndOpensAndSavesInLinearTime) {
  const struct {
    const char* name;
    std::function<std::string(std::size_t)> stretch;
  } cases[] = {
      {"a run of blanks between rows", [](std::size_t n) { return std::string(n, ' '); }},
      {"one long text in a cell",
       [](std::size_t n) {
         return "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>" + std::string(n, 'a') +
                "</t></is></c></row>";
       }},
  };
  constexpr std::size_t small = 8u << 20;
  constexpr std::size_t large = 32u << 20;  // 4 times as large: 16 times as slow if quadratic
  // The allocator keeps what it was given, so that every run after the first meets memory it
  // has touched already, at either size: else a large buffer is mapped afresh at each run, and
  // the time the system takes to give its pages grows faster than the text.
  ::mallopt(M_MMAP_MAX, 0);
  ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each size timed as the shortest of its runs; a second round only when the first was
    // slowed, as a loaded machine may, and never a third.
    double open[2] = {1e9, 1e9};
    double save[2] = {1e9, 1e9};
    const std::string packages[2] = {Package(Sheet(c.stretch(small))),
                                     Package(Sheet(c.stretch(large)))};
    for (int round = 0; round < 2; ++round) {
      for (int k = 0; k < 2; ++k) {
        open[k] = std::min(open[k], Seconds([&] {
                             SheetTable table;
                             ASSERT_EQ(ReadXlsxSheet(packages[k], "Hoja", table), XlsxStatus::Ok);
                             EXPECT_EQ(table.recordCount, 8);
                           }));
        save[k] = std::min(
            save[k], Seconds([&] {
              std::string edited;
              ASSERT_EQ(EditXlsxSheet(packages[k], "Hoja", {{0, "Q", Cell::Number(5)}}, edited),
                        XlsxStatus::Ok);
            }));
      }
      if (open[1] < 8 * open[0] && save[1] < 8 * save[0]) break;
    }
    // 4 times the text in at most twice 4 times the time: half the 16 times of a square.
    EXPECT_LT(open[1], 8 * open[0]) << open[0] << " s, then " << open[1] << " s";
    EXPECT_LT(save[1], 8 * save[0]) << save[0] << " s, then " << save[1] << " s";
  }
  ::mallopt(M_MMAP_MAX, 65536);  // as the allocator starts
  ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

// Under the address sanitizer the count's own loop is slower than inflating, so the time a
// refusal takes says little there; what has inflated, which the memory tells, still does.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// The peak of the process's memory since the last reset, in bytes.
long PeakSinceReset() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return -1;
}
long ResidentNow() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return -1;
}
bool ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

TEST(HostileSheetCost, ASheetBeyondTheBoundsIsRefusedAsSoonAsTheCountPassesOne) {
  // Each bound passed within the first 17 MB of some 120 MB of XML; the same sheet just within
  // them must be read whole, which is what the refusal must not wait for.
  const std::string tail(100u << 20, ' ');
  const auto many = [](long count, const std::string& element) {
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * element.size());
    for (long i = 0; i < count; ++i) text += element;
    return text;
  };
  const struct {
    const char* name;
    std::string beyond;
    std::string within;
  } cases[] = {
      {"cells", "<row r=\"3\">" + many(maxSheetCells + 1, "<c/>") + "</row>",
       "<row r=\"3\">" + many(maxSheetCells - 8, "<c/>") + "</row>"},
      {"rows", many(maxSheetRows + 1, "<row/>"), many(maxSheetRows - 8, "<row/>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string beyond = Package(Sheet(c.beyond + tail));
    const std::string within = Package(Sheet(c.within + tail));
    for (const auto& [way, read] :
         {std::pair<const char*, XlsxStatus (*)(std::string_view, std::string_view, SheetTable&)>{
              "opening", &ReadXlsxSheet},
          {"the tree", &ReadXlsxSheetTree}}) {
      SCOPED_TRACE(way);
      SheetTable table;
      const double whole =
          Seconds([&] { EXPECT_EQ(read(within, "Hoja", table), XlsxStatus::Ok); }, 1);
      const bool peakKnown = ResetPeak();
      const long before = ResidentNow();
      const double refused =
          Seconds([&] { EXPECT_EQ(read(beyond, "Hoja", table), XlsxStatus::TooLarge); });
      if (!sanitized) {
        EXPECT_LT(refused, whole / 3) << refused << " s against " << whole << " s";
      }
      if (peakKnown) {
        EXPECT_LT(PeakSinceReset() - before, 80l << 20) << "from " << before << " bytes";
      }
    }
  }
}

}  // namespace
}  // namespace orvandel::store
