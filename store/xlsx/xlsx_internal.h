// What the files reading, editing and writing .xlsx packages share: the XML helpers, the parts of
// a package, the walk over a sheet's rows and cells, and the shared strings editor. Internal to
// the store's xlsx_*.cpp files.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/cell.h"
#include "store/xlsx/running_bounds.h"
#include "store/xlsx/xlsx.h"
#include "store/xlsx/zip_archive.h"

namespace orvandel::store {

constexpr int maxColumn = 16384;  // XFD
constexpr int maxRow = 1048576;

constexpr unsigned xmlParse = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

// ---- XML and cell references ----

// Element and attribute names without their namespace prefix.
std::string_view Local(const char* name);
std::string Prefix(const char* name);
pugi::xml_node Child(pugi::xml_node parent, std::string_view local);
pugi::xml_node RootElement(const pugi::xml_document& doc);
std::string Serialize(const pugi::xml_document& doc);

// The text of a shared or inline string item: its plain text, or its rich runs joined; phonetic
// readings are not part of the text.
std::string ItemText(pugi::xml_node item);

// "AB12" to column 28, row 12; false for anything else.
bool ParseReference(std::string_view ref, int& column, int& row);
std::string Reference(int column, int row);
bool ParseRowNumber(std::string_view text, int& row);
std::string XmlEscape(std::string_view text);

bool LoadXml(const ZipReader& zip, std::string_view part, pugi::xml_document& doc);

// A sheet or shared strings part inflated within the bounds of what a sheet may expand to
// (store/xlsx/running_bounds.h): TooLarge as soon as what has inflated passes one, NotWorkbook when
// the part is missing or damaged.
XlsxStatus ReadBoundedPart(const ZipReader& zip, std::string_view part, std::string& text);

// Loads a sheet or shared strings part read so; kept, when given, receives the part's text.
XlsxStatus LoadBoundedXml(const ZipReader& zip, std::string_view part, pugi::xml_document& doc,
                          std::string* kept = nullptr);

// ---- Package parts ----

struct SheetPart {
  std::string name;
  std::string part;
};

struct PackageParts {
  std::string workbook;
  std::string sharedStrings;  // empty when the package has none
  std::string calcChain;      // the order formulas were last calculated in; empty when none
  std::vector<SheetPart> sheets;
};

std::string RelsPartOf(std::string_view part);
bool EndsWith(std::string_view text, std::string_view tail);
bool ResolveParts(const ZipReader& zip, PackageParts& parts);
const SheetPart* FindSheet(const PackageParts& parts, std::string_view sheetName);
int IndexOfName(const std::vector<std::string>& names, std::string_view name);

// The workbook part's XML asking spreadsheet programs to calculate every formula again when they
// open it (its calcPr's fullCalcOnLoad set, the element added where the workbook has none),
// every other byte as it was; nullopt when it asks already, or is no workbook XML.
std::optional<std::string> WithFullCalcOnLoad(std::string_view workbookXml);

// The workbook part so edited among the replaced entries of a save that changed cells, unless
// it asks already.
void AskFullCalculation(const ZipReader& zip, const PackageParts& parts,
                        std::map<std::string, std::string>& replaced);

// ---- Shared strings ----

// The shared strings; a part that cannot be read gives none, one beyond the bounds TooLarge.
XlsxStatus ReadSharedStrings(const ZipReader& zip, const std::string& part,
                             std::vector<std::string>& strings);

// The shared strings part as an edit extends it: a text already held is referred to by its
// index, a new one is appended.
class SharedStringsEditor {
 public:
  // False when the package has no shared strings part that reads as XML.
  bool Load(const ZipReader& zip, const std::string& part);
  int IndexOf(const std::string& given);
  bool Changed() const { return changed_; }
  const std::string& Part() const { return part_; }
  // The part's XML with its counts brought up to date.
  std::string Save();

 private:
  std::string part_;
  pugi::xml_document doc_;
  pugi::xml_node root_;
  std::string prefix_;
  std::unordered_map<std::string, int> index_;
  int count_ = 0;
  long long references_ = 0;
  bool changed_ = false;
};

// ---- Sheet cells ----

// What a cell's parts make of it, the same for the tree and the pass over the XML: its type (the
// t attribute), the text of its first v element (none: nullptr) and whether it has an is element.
enum class CellSource : std::uint8_t {
  Empty,
  Number,
  Shared,     // the shared string at `shared`
  Escaped,    // the value with its "_xHHHH_" escapes read
  AsWritten,  // the value as it stands
  Inline,     // the runs of the is element, their escapes read
};
struct CellReading {
  CellSource source = CellSource::Empty;
  double number = 0.0;
  std::size_t shared = 0;
};
CellReading ReadCell(std::string_view type, const std::string_view* value, bool hasInline,
                     std::size_t sharedCount);

Cell CellOf(pugi::xml_node c, const std::vector<std::string>& shared);
bool HasValue(const Cell& cell);

// Walks the rows and cells of sheetData with their numbers, filling in the numbers a producer
// may leave implicit (the next row, the next column).
template <typename RowFn>
void ForEachRow(pugi::xml_node sheetData, RowFn&& fn) {
  int last = 0;
  for (pugi::xml_node row : sheetData.children()) {
    if (row.type() != pugi::node_element || Local(row.name()) != "row") continue;
    int number = last + 1;
    if (pugi::xml_attribute r = row.attribute("r")) {
      if (!ParseRowNumber(r.value(), number)) continue;
    }
    if (number > maxRow) break;
    last = number;
    fn(row, number);
  }
}

template <typename CellFn>
void ForEachCell(pugi::xml_node row, int rowNumber, CellFn&& fn) {
  int last = 0;
  for (pugi::xml_node c : row.children()) {
    if (c.type() != pugi::node_element || Local(c.name()) != "c") continue;
    int column = last + 1;
    if (pugi::xml_attribute r = c.attribute("r")) {
      int refRow = 0;
      if (!ParseReference(r.value(), column, refRow) || refRow != rowNumber) continue;
    }
    if (column > maxColumn) break;
    last = column;
    fn(c, column);
  }
}

struct Header {
  int row = 0;
  std::vector<std::string> names;
  std::vector<int> columns;
  std::unordered_map<int, int> indexOfColumn;
};

// A cell holding a value in the header row names its column, unless an earlier one did.
void AddHeaderCell(Header& header, int column, const Cell& cell);
Header FindHeader(pugi::xml_node sheetData, const std::vector<std::string>& shared);

struct OpenSheet {
  PackageParts parts;
  const SheetPart* sheet = nullptr;
  std::vector<std::string> shared;
  pugi::xml_document doc;
  pugi::xml_node sheetData;
  std::string text;  // the sheet's XML as read, when asked for
};

XlsxStatus LoadSheet(const ZipReader& zip, std::string_view sheetName, OpenSheet& open,
                     bool keepText = false);

// ---- Editing ----

// Sets one cell of a row to the value; true when a formula in it gave way to the value.
bool SetCell(pugi::xml_node row, int rowNumber, int column, const Cell& value,
             SharedStringsEditor* shared, const std::string& prefix);
// The same for the cell element c of the row, found already (by its column); removed, when
// given, tells whether the cell was dropped (emptied, without a style of its own).
bool SetCellElement(pugi::xml_node row, pugi::xml_node c, int rowNumber, int column,
                    const Cell& value, SharedStringsEditor* shared, const std::string& prefix,
                    bool* removed = nullptr);
// A new cell element at column, before the cell `before` (none: at the row's end).
pugi::xml_node NewCell(pugi::xml_node row, pugi::xml_node before, int rowNumber, int column,
                       const std::string& prefix);

// Whether the rows of a written sheet's XML may be edited alone: it has rows, every row tag has a
// number, in rising order, and sheetData has an end tag after them.
bool RowsHeld(std::string_view xml, std::string_view prefix);

// The edits written into the rows of the sheet held, when the package is exactly the one it was
// written into and every edited row is held as one plain row element holding no formula where a
// value goes; false otherwise, with the sheet held as it was. A failure to write the package
// afterwards also gives false, the sheet held then describing no package.
bool EditWrittenRows(const ZipReader& zip, std::string_view package, std::string_view sheetName,
                     const std::vector<CellEdit>& edits, WrittenSheet& written,
                     std::string& edited);

}  // namespace orvandel::store
