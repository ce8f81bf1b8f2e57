// Any bytes given as an .xlsx: reading the sheet and editing a cell in place must neither crash
// nor read out of bounds, whatever the package, its XML or its cell references hold. The texts
// written are arbitrary too (the input's last bytes): in a workbook the store built itself, a
// text written as a sheet name, a header and a cell must read back as its well-formed UTF-8. An
// edit whose sheet is deflated in segments must read back as the same edit deflated whole. The
// one-pass sheet reader must agree with the tree reader (scan_check.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scan_check.h"
#include "store/xlsx/xlsx.h"
#include "store/xlsx/xml_text.h"

namespace {

using namespace orvandel::store;

void ExpectTextReadsBack(const std::string& text) {
  const std::string valid = ValidUtf8(text);
  SheetCells sheet{text, {}};
  sheet.cells[{0, 0}] = Cell::Text("Texto");
  sheet.cells[{0, 1}] = Cell::Text(text);
  sheet.cells[{1, 0}] = Cell::Text(text);
  std::optional<std::string> workbook = CreateXlsx({sheet});
  if (!workbook) std::abort();
  std::string edited;
  if (EditXlsxSheet(*workbook, valid, {{1, "Texto", Cell::Text(text)}}, edited) != XlsxStatus::Ok)
    std::abort();
  SheetTable table;
  if (ReadXlsxSheet(edited, valid, table) != XlsxStatus::Ok || table.sheetName != valid)
    std::abort();
  // An empty text holds no value, so its rows are no records.
  if (!valid.empty() &&
      (table.At(0, 0) != Cell::Text(valid) || table.At(1, 0) != Cell::Text(valid)))
    std::abort();
  // A header the store can address: "." reads as "#", and an empty header names no column.
  if (!valid.empty() && valid.find('.') == std::string::npos &&
      (table.columnNames.size() != 2 || table.columnNames[1] != valid))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text(bytes.substr(bytes.size() > 24 ? bytes.size() - 24 : 0));
  for (const char* sheet : {"Zorbito", "secciones "}) {
    ExpectScanAgreesWithTree(bytes, sheet);
    SheetTable table;
    if (ReadXlsxSheet(bytes, sheet, table) != XlsxStatus::Ok) continue;
    for (int r = 0; r < table.recordCount && r < 4; ++r) {
      for (int c = 0; c < static_cast<int>(table.columnNames.size()); ++c) (void)table.At(r, c);
    }
    std::string edited;
    const std::string column = table.columnNames.empty() ? "SecId" : table.columnNames.front();
    const std::vector<CellEdit> edits{{0, column, Cell::Text(text)},
                                      {1, column, Cell::Number(0.5)}};
    if (EditXlsxSheet(bytes, sheet, edits, edited) == XlsxStatus::Ok) {
      SheetTable again;
      ReadXlsxSheet(edited, sheet, again);
      // The same edits with the sheet deflated in segments, then a second edit lending them:
      // what reads back is what the edit deflated whole reads back.
      WrittenSheet segments;
      std::string once;
      std::string twice;
      std::string plain;
      if (EditXlsxSheet(bytes, sheet, edits, once, &segments) != XlsxStatus::Ok ||
          EditXlsxSheet(once, sheet, {{2, column, Cell::Number(7)}}, twice, &segments) !=
              XlsxStatus::Ok ||
          EditXlsxSheet(edited, sheet, {{2, column, Cell::Number(7)}}, plain) != XlsxStatus::Ok)
        std::abort();
      SheetTable segmented;
      SheetTable whole;
      if (ReadXlsxSheet(twice, sheet, segmented) != ReadXlsxSheet(plain, sheet, whole) ||
          !segmented.SameAs(whole))
        std::abort();
      // The first save after opening, the sheet held from the package itself: what reads back
      // is what the edit of the whole sheet reads back.
      WrittenSheet held;
      std::string first;
      HoldWrittenSheet(bytes, sheet, held);
      if (EditXlsxSheet(bytes, sheet, edits, first, &held) != XlsxStatus::Ok) std::abort();
      SheetTable firstTable;
      SheetTable editedTable;
      if (ReadXlsxSheet(first, sheet, firstTable) != ReadXlsxSheet(edited, sheet, editedTable) ||
          !firstTable.SameAs(editedTable))
        std::abort();
    }
  }
  ExpectTextReadsBack(text);
  return 0;
}
