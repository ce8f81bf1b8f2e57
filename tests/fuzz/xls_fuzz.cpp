// Any bytes given as a legacy .xls: the compound-file and BIFF readers must refuse what they
// cannot read without crashing, looping or reading out of bounds, and what they read must make
// a workbook whose every sheet the store reads back, whatever names and texts it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/legacy/legacy_xls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvandel::store;
  std::vector<SheetCells> sheets;
  if (ReadLegacyWorkbook(std::string_view(reinterpret_cast<const char*>(data), size), sheets) !=
      LegacyStatus::Ok)
    return 0;
  std::optional<std::string> workbook = CreateXlsx(sheets);
  if (!workbook) std::abort();
  for (const SheetCells& sheet : sheets) {
    SheetTable table;
    if (ReadXlsxSheet(*workbook, sheet.name, table) != XlsxStatus::Ok) std::abort();
  }
  return 0;
}
