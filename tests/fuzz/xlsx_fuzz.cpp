// Any bytes given as an .xlsx: reading the sheet and editing a cell in place must neither crash
// nor read out of bounds, whatever the package, its XML or its cell references hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/xlsx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvandel::store;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* sheet : {"Zorbito", "secciones "}) {
    SheetTable table;
    if (ReadXlsxSheet(bytes, sheet, table) != XlsxStatus::Ok) continue;
    for (int r = 0; r < table.recordCount && r < 4; ++r) {
      for (int c = 0; c < static_cast<int>(table.columnNames.size()); ++c) (void)table.At(r, c);
    }
    std::string edited;
    const std::string column = table.columnNames.empty() ? "SecId" : table.columnNames.front();
    if (EditXlsxSheet(bytes, sheet,
                      {{0, column, Cell::Text("Yc>h")}, {1, column, Cell::Number(0.5)}},
                      edited) == XlsxStatus::Ok) {
      SheetTable again;
      ReadXlsxSheet(edited, sheet, again);
    }
  }
  return 0;
}
