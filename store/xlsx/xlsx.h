// Worksheets of an .xlsx package: reading one sheet as a table of named columns, editing cells of
// that sheet in place, and building a new package from plain sheets.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/cell.h"
#include "store/xlsx/record_cells.h"
#include "store/xlsx/sheet_segments.h"

namespace orvandel::store {

enum class XlsxStatus : std::uint8_t { Ok, NotWorkbook, MissingSheet, TooLarge };

// What one sheet may expand to once read. The rows are those of a spreadsheet program's sheet;
// its columns alone would allow billions of cells, so cells (and the shared strings, and the XML
// elements of either part) are bounded too, to some 1 GB of memory at most: far beyond any
// workbook of cross-sections, which holds thousands of cells. A sheet beyond them is TooLarge.
constexpr long maxSheetRows = 1048576;
constexpr long maxSheetCells = 4194304;
constexpr long maxSheetElements = 3 * maxSheetCells;

// One sheet read as records: the first row holding any value gives the column names, and every
// later row up to the last one holding a value in a named column is a record.
struct SheetTable {
  std::string sheetName;                 // as spelled in the workbook
  std::vector<std::string> columnNames;  // header texts, a period shown as "#"
  std::vector<int> columnNumbers;        // 1-based sheet column of each name
  int headerRow = 0;                     // 1-based sheet row of the names
  int recordCount = 0;
  RecordCells cells;  // by 0-based record and column

  // The column addressed by a name, ignoring letter case; -1 when the sheet has none.
  int ColumnIndex(std::string_view name) const;
  Cell At(int record, int column) const { return cells.At(record, column); }
  // The same names, records and cells as the other table.
  bool SameAs(const SheetTable& other) const;
};

// The worksheet's own name for a sheet address: "Zorbito$" is "Zorbito", "'secciones '$" is
// "secciones " (the apostrophes enclose a name holding a blank).
std::string SheetNameFromAddress(std::string_view address);

// Reads the sheet in one pass over its XML, without a tree of it. A sheet beyond what that pass
// takes (see store/xlsx/xml_scan.h) is read through the tree instead, with the same result.
XlsxStatus ReadXlsxSheet(std::string_view package, std::string_view sheetName, SheetTable& table);

// The two ways alone, for checking one against the other: the pass over the XML gives no status
// when it leaves the sheet to the tree.
std::optional<XlsxStatus> ScanXlsxSheet(std::string_view package, std::string_view sheetName,
                                        SheetTable& table);
XlsxStatus ReadXlsxSheetTree(std::string_view package, std::string_view sheetName,
                             SheetTable& table);

// A sheet as an edit last wrote it into a package: its deflated segments, its rows' namespace
// prefix and its header; the XML itself is not held, each segment inflating alone. The next edit
// of exactly that package inflates only the segments holding the rows it changes, rewrites those
// rows and deflates those segments again, instead of parsing and serialising the whole sheet; any
// other package is edited whole, lending it only the segments it still holds.
struct WrittenSheet {
  SheetSegments segments;  // segments.part is empty while nothing is held
  std::string prefix;      // the namespace prefix of the rows
  // Every row tag is numbered, in rising order, and sheetData ends after the last: the rows may be
  // edited alone.
  bool rowsHeld = false;
  int headerRow = 0;
  std::vector<std::string> names;
  std::vector<int> columns;
  // The whole package written, shared with whoever keeps those bytes (the record store does).
  std::shared_ptr<const std::string> package;
  // The segments were deflated from the package's own sheet entry, whose bytes are not theirs:
  // the package being the same bytes then proves the segments hold its sheet.
  bool inflated = false;

  // The sheet's XML, the segments inflated end to end; empty when one does not inflate.
  std::string Xml() const;
  // Whether these bytes are the package written.
  bool Describes(std::string_view bytes) const { return package && *package == bytes; }
};

// The package's sheet held as the store holds one it has just written, so that an edit of these
// same bytes edits the rows alone: its header and its segments, deflated as the sheet inflates
// piece by piece (the whole XML is never held); the text around the rows is as an edit of the
// whole sheet would write it. False, with nothing held, when its sheetData holds more than rows,
// its rows cannot be told apart, it is beyond the bounds, or it has no header.
// With `stop` given, the holding gives up (false) as soon as it is set.
bool HoldWrittenSheet(std::string_view package, std::string_view sheetName, WrittenSheet& out,
                      const std::atomic<bool>* stop = nullptr);
// The same for bytes kept already, which the sheet held then shares rather than copies.
bool HoldWrittenSheet(const std::shared_ptr<const std::string>& package, std::string_view sheetName,
                      WrittenSheet& out, const std::atomic<bool>* stop = nullptr);

struct CellEdit {
  int record = 0;      // 0-based record
  std::string column;  // column name, resolved against the sheet's current header
  Cell value;
};

// The package with the cells set: only the cells edited change in the sheet, texts go to the
// shared strings when the package has them, and every other entry keeps its bytes. A cell keeps
// its style; a formula in an edited cell gives way to the value, and then the cached order of
// calculation, which would still name that formula, is left out. Edits naming a column the sheet
// no longer has are skipped, unless `added` is given: then each column the header lacks is
// appended after the last cell of the header row (with that cell's style) and its name goes to
// `added`; a column that finds no place there (the row reaches the sheet's last column) goes to
// `notAdded` and its edits are skipped. With a written sheet given (above), the sheet is deflated
// in segments of rows, and on success the written sheet describes the edited package's. With
// clearRecords every row below the header row is removed before the edits are made: the edits
// are then the sheet's records.
XlsxStatus EditXlsxSheet(std::string_view package, std::string_view sheetName,
                         const std::vector<CellEdit>& edits, std::string& edited,
                         WrittenSheet* written = nullptr, std::vector<std::string>* added = nullptr,
                         std::vector<std::string>* notAdded = nullptr, bool clearRecords = false);

// Cells of a sheet by 0-based row and column, for building a new package.
struct SheetCells {
  std::string name;
  std::map<std::pair<int, int>, Cell> cells;
};

std::optional<std::string> CreateXlsx(const std::vector<SheetCells>& sheets);

}  // namespace orvandel::store
