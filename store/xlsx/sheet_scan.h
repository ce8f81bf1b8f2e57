// The handlers of the one pass over a sheet's XML (store/xlsx/xml_scan.h): the shared strings kept
// in the arena of the record cells, and the sheet's header and records' cells as the rows come,
// which is the walk of store/xlsx/xlsx_read.cpp done as the elements come (rows and cells numbered
// as a producer may leave them implicit, the header from the first row holding a value, the records
// up to the last holding a value in a named column). Internal to the store's sheet reading.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/xlsx/xlsx_internal.h"
#include "store/xlsx/xml_scan.h"
#include "store/xlsx/xml_text.h"

namespace orvandel::store {

inline constexpr ScanBounds sheetBounds{maxSheetElements, maxSheetRows, maxSheetCells,
                                        maxSheetCells};

// The text of a shared or inline string item as its elements come: the first text of each t
// child, and of the first t of each r child, joined.
class ItemRuns {
 public:
  void Begin(int depth) {
    depth_ = depth;
    runDepth_ = textDepth_ = 0;
    raw_.clear();
  }
  bool Open() const { return depth_ != 0; }
  void Start(std::string_view local, int depth) {
    if (depth == depth_ + 1 && local == "t") {
      TakeTextOf(depth);
    } else if (depth == depth_ + 1 && local == "r") {
      runDepth_ = depth;
      runTaken_ = false;
    } else if (runDepth_ != 0 && depth == runDepth_ + 1 && local == "t" && !runTaken_) {
      runTaken_ = true;
      TakeTextOf(depth);
    }
  }
  bool Text(std::string_view raw, bool cdata, int depth) {
    if (textDepth_ == 0 || depth != textDepth_ || textTaken_) return true;
    textTaken_ = true;
    return AppendElementText(raw_, raw, cdata);
  }
  // True when the item itself ends.
  bool End(int depth) {
    if (depth == textDepth_) textDepth_ = 0;
    if (depth == runDepth_) runDepth_ = 0;
    if (depth != depth_) return false;
    depth_ = 0;
    return true;
  }
  std::string Decoded() const { return DecodeXmlText(raw_); }

 private:
  void TakeTextOf(int depth) {
    textDepth_ = depth;
    textTaken_ = false;
  }
  int depth_ = 0;
  int runDepth_ = 0;
  bool runTaken_ = false;
  int textDepth_ = 0;
  bool textTaken_ = false;
  std::string raw_;
};

// The value of an attribute as a reader sees it; false when it cannot be told.
inline bool AttributeValue(const XmlAttribute* attribute, std::string& buffer,
                           std::string_view& value) {
  value = {};
  if (attribute == nullptr) return true;
  if (attribute->plain) {
    value = attribute->raw;
    return true;
  }
  buffer.clear();
  if (!AppendAttributeText(buffer, attribute->raw)) return false;
  value = buffer;
  return true;
}

using TextSlice = std::pair<std::uint32_t, std::uint32_t>;

// The shared strings part: each si child of the root kept in the arena of the cells.
class SharedStringsScan {
 public:
  SharedStringsScan(RecordCells& cells, std::vector<TextSlice>& slices)
      : cells_(cells), slices_(slices) {}

  bool Start(std::string_view, std::string_view local, const std::vector<XmlAttribute>&) {
    ++depth_;
    if (item_.Open()) {
      item_.Start(local, depth_);
    } else if (depth_ == 2 && local == "si") {
      item_.Begin(depth_);
    }
    return true;
  }
  bool Text(std::string_view raw, bool cdata) { return item_.Text(raw, cdata, depth_); }
  bool Pause() const { return false; }
  bool End() {
    if (item_.Open() && item_.End(depth_)) slices_.push_back(cells_.Keep(item_.Decoded()));
    --depth_;
    return true;
  }

 private:
  RecordCells& cells_;
  std::vector<TextSlice>& slices_;
  ItemRuns item_;
  int depth_ = 0;
};

// The sheet: its header and its records' cells, as the rows come.
class SheetScan {
 public:
  SheetScan(std::string_view xml, const std::vector<TextSlice>& shared, SheetTable& table)
      : xml_(xml), shared_(shared), table_(table), columnIndex_(maxColumn + 1, -1) {}

  // A scan of a later stretch of the rows, [from, to) of the XML, into a table of its own, under
  // the header that `paused` found: its first row must say its number.
  SheetScan(const SheetScan& paused, std::size_t from, std::size_t to, SheetTable& table)
      : xml_(paused.xml_.substr(from, to - from)),
        shared_(paused.shared_),
        table_(table),
        columnIndex_(paused.columnIndex_),
        header_(paused.header_),
        depth_(2),
        sheetDataSeen_(true),
        inSheetData_(true),
        lastRow_(-1) {}

  // After the header row, between rows: the rest may go to scans of their own.
  bool Pause() const { return header_.row != 0 && inSheetData_ && !inRow_ && !rowsEnded_; }
  // The part of the rows' tag before its name ends ("<row", "<x:row").
  std::string_view RowTag() const { return rowTag_; }
  bool RowsEnded() const { return rowsEnded_; }
  int LastWithValue() const { return lastWithValue_; }

  bool Start(std::string_view name, std::string_view local,
             const std::vector<XmlAttribute>& attributes) {
    ++depth_;
    if (depth_ == 1) return local == "worksheet";  // any other part is left to the tree
    if (depth_ == 2 && local == "sheetData" && !sheetDataSeen_) {
      sheetDataSeen_ = inSheetData_ = true;
    } else if (depth_ == 3 && inSheetData_ && local == "row") {
      if (rowTag_.empty()) rowTag_ = "<" + std::string(name);
      return BeginRow(attributes);
    } else if (depth_ == 4 && inRow_ && local == "c") {
      return BeginCell(name, attributes);
    } else if (inCell_ && item_.Open()) {
      item_.Start(local, depth_);
    } else if (depth_ == 5 && inCell_ && local == "v" && !valueSeen_) {
      valueSeen_ = true;
      valueDepth_ = depth_;
    } else if (depth_ == 5 && inCell_ && local == "is" && !inlineSeen_) {
      inlineSeen_ = true;
      item_.Begin(depth_);
    }
    return true;
  }

  bool Text(std::string_view raw, bool cdata) {
    if (!inCell_) return true;
    if (valueDepth_ != 0 && depth_ == valueDepth_ && !valueTaken_) {
      valueTaken_ = true;
      return AppendElementText(value_, raw, cdata);
    }
    return item_.Text(raw, cdata, depth_);
  }

  bool End() {
    if (inCell_) {
      if (item_.Open()) item_.End(depth_);
      if (depth_ == valueDepth_) valueDepth_ = 0;
      if (depth_ == 4) EndCell();
    }
    if (depth_ == 3 && inRow_) EndRow();
    if (depth_ == 2 && inSheetData_) inSheetData_ = false;
    --depth_;
    return true;
  }

  // After the whole part is scanned: the records found, or none without a header.
  void Finish() {
    if (header_.row == 0) return;
    // Cells without a value in rows before the header row in the sheet, numbered after it: they
    // are the earliest of their place, so any later cell there replaces them.
    for (const auto& [number, column] : earlyEmptyTexts_) {
      if (number <= header_.row || columnIndex_[static_cast<std::size_t>(column)] < 0) continue;
      table_.cells.AddEarliestEmptyText(number - header_.row - 1,
                                        columnIndex_[static_cast<std::size_t>(column)]);
    }
    table_.recordCount = lastWithValue_ + 1;
  }
  const Header& TheHeader() const { return header_; }
  // The cells of a later stretch of rows, scanned apart under this header.
  void Absorb(SheetTable& part, int lastWithValue) {
    table_.cells.Append(std::move(part.cells));
    lastWithValue_ = std::max(lastWithValue_, lastWithValue);
  }

 private:
  bool BeginRow(const std::vector<XmlAttribute>& attributes) {
    if (rowsEnded_) return true;
    int number = lastRow_ + 1;
    const XmlAttribute* numbered = FindAttribute(attributes, "r");
    std::string_view r;
    if (!AttributeValue(numbered, buffer_, r)) return false;
    if (numbered != nullptr && !ParseRowNumber(r, number)) return true;
    if (numbered == nullptr && lastRow_ < 0) return false;  // numbered after rows not seen
    if (number > maxRow) {
      rowsEnded_ = true;
      return true;
    }
    lastRow_ = number;
    inRow_ = true;
    rowNumber_ = number;
    lastColumn_ = 0;
    cellsEnded_ = false;
    headerCells_.clear();
    return true;
  }

  bool BeginCell(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    if (cellsEnded_) return true;
    int column = lastColumn_ + 1;
    const XmlAttribute* reference = FindAttribute(attributes, "r");
    std::string_view r;
    if (!AttributeValue(reference, buffer_, r)) return false;
    if (reference != nullptr) {
      int refRow = 0;
      if (!ParseReference(r, column, refRow) || refRow != rowNumber_) return true;
    }
    if (column > maxColumn) {
      cellsEnded_ = true;
      return true;
    }
    lastColumn_ = column;
    std::string_view type;
    if (!AttributeValue(FindAttribute(attributes, "t"), buffer_, type)) return false;
    type_.assign(type);
    inCell_ = true;
    column_ = column;
    valueSeen_ = inlineSeen_ = valueTaken_ = false;
    valueDepth_ = 0;
    value_.clear();
    GrowFor(name);
    return true;
  }

  // The cells' room, grown to what the rest of the sheet will likely need, judged from how many
  // cells the part held up to here; so a large sheet is not copied at each doubling.
  void GrowFor(std::string_view name) {
    RecordCells& cells = table_.cells;
    if (cells.Size() < cells.Capacity()) return;
    const auto at = static_cast<double>(name.data() - xml_.data()) + 1.0;
    const double likely = static_cast<double>(cells.Size()) * static_cast<double>(xml_.size()) / at;
    cells.Reserve(std::max(cells.Size() + cells.Size() / 4 + 1024,
                           static_cast<std::size_t>(likely * 1.05) + 1024));
  }

  void EndCell() {
    inCell_ = false;
    const std::string_view value = value_;
    const CellReading reading =
        ReadCell(type_, valueSeen_ ? &value : nullptr, inlineSeen_, shared_.size());
    if (reading.source == CellSource::Empty) return;
    if (header_.row == 0) {
      Cell cell = Materialize(reading, value);
      if (HasValue(cell)) {
        headerCells_.emplace_back(column_, std::move(cell));
      } else {
        earlyEmptyTexts_.emplace_back(rowNumber_, column_);
      }
      return;
    }
    if (rowNumber_ <= header_.row) return;
    const int index = columnIndex_[static_cast<std::size_t>(column_)];
    if (index < 0) return;
    const int record = rowNumber_ - header_.row - 1;
    bool hasValue = true;
    switch (reading.source) {
      case CellSource::Empty:
        return;
      case CellSource::Number:
        table_.cells.AddNumber(record, index, reading.number);
        break;
      case CellSource::Shared:
        hasValue = shared_[reading.shared].second != 0;
        table_.cells.AddKept(record, index, shared_[reading.shared]);
        break;
      case CellSource::Escaped:
      case CellSource::AsWritten:
      case CellSource::Inline: {
        const Cell cell = Materialize(reading, value);
        hasValue = !cell.text.empty();
        table_.cells.AddText(record, index, cell.text);
        break;
      }
    }
    if (hasValue) lastWithValue_ = std::max(lastWithValue_, record);
  }

  Cell Materialize(const CellReading& reading, std::string_view value) const {
    switch (reading.source) {
      case CellSource::Empty:
        break;
      case CellSource::Number:
        return Cell::Number(reading.number);
      case CellSource::Shared: {
        const TextSlice slice = shared_[reading.shared];
        return Cell::Text(std::string(table_.cells.Kept(slice)));
      }
      case CellSource::Escaped:
        return Cell::Text(DecodeXmlText(value));
      case CellSource::AsWritten:
        return Cell::Text(std::string(value));
      case CellSource::Inline:
        return Cell::Text(item_.Decoded());
    }
    return {};
  }

  void EndRow() {
    inRow_ = false;
    if (header_.row != 0 || headerCells_.empty()) return;
    header_.row = rowNumber_;
    for (const auto& [column, cell] : headerCells_) AddHeaderCell(header_, column, cell);
    for (std::size_t i = 0; i < header_.columns.size(); ++i)
      columnIndex_[static_cast<std::size_t>(header_.columns[i])] = static_cast<int>(i);
  }

  std::string_view xml_;
  const std::vector<TextSlice>& shared_;
  SheetTable& table_;
  std::vector<int> columnIndex_;  // by sheet column: its place in the header, or -1
  Header header_;
  int depth_ = 0;
  bool sheetDataSeen_ = false;
  bool inSheetData_ = false;
  // The row open.
  bool rowsEnded_ = false;
  int lastRow_ = 0;
  bool inRow_ = false;
  int rowNumber_ = 0;
  int lastColumn_ = 0;
  bool cellsEnded_ = false;
  std::vector<std::pair<int, Cell>> headerCells_;     // while no header is found
  std::vector<std::pair<int, int>> earlyEmptyTexts_;  // row and column, before the header
  // The cell open.
  bool inCell_ = false;
  int column_ = 0;
  std::string type_;
  bool valueSeen_ = false;
  int valueDepth_ = 0;
  bool valueTaken_ = false;
  std::string value_;
  bool inlineSeen_ = false;
  ItemRuns item_;
  int lastWithValue_ = -1;
  std::string buffer_;
  std::string rowTag_;
};

}  // namespace orvandel::store
