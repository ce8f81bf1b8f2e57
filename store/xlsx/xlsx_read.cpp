#include "store/xlsx/xlsx_internal.h"

#include <algorithm>

#include "store/xlsx/xml_text.h"

namespace orvandel::store {

namespace {

std::string HeaderName(const Cell& cell) {
  std::string name = cell.kind == Cell::Kind::Number ? FileNumberText(cell.number) : cell.text;
  std::replace(name.begin(), name.end(), '.', '#');
  return name;
}

}  // namespace

CellReading ReadCell(std::string_view type, const std::string_view* value, bool hasInline,
                     std::size_t sharedCount) {
  if (type == "inlineStr") return {hasInline ? CellSource::Inline : CellSource::Empty};
  if (value == nullptr) return {};
  if (type == "s") {
    std::optional<double> index = ReadFileNumber(*value);
    if (!index || *index < 0 || *index >= static_cast<double>(sharedCount)) return {};
    return {CellSource::Shared, 0.0, static_cast<std::size_t>(*index)};
  }
  if (type == "str" || type == "d") return {CellSource::Escaped};
  if (type == "e") return {};
  if (type == "b") return {CellSource::Number, *value == "1" ? 1.0 : 0.0};
  if (value->empty()) return {};
  if (std::optional<double> number = ReadFileNumber(*value)) return {CellSource::Number, *number};
  return {CellSource::AsWritten};
}

Cell CellOf(pugi::xml_node c, const std::vector<std::string>& shared) {
  const pugi::xml_node v = Child(c, "v");
  const pugi::xml_node is = Child(c, "is");
  const std::string_view value = v ? v.text().get() : "";
  const CellReading reading = ReadCell(c.attribute("t").value(), v ? &value : nullptr,
                                       static_cast<bool>(is), shared.size());
  switch (reading.source) {
    case CellSource::Empty:
      break;
    case CellSource::Number:
      return Cell::Number(reading.number);
    case CellSource::Shared:
      return Cell::Text(shared[reading.shared]);
    case CellSource::Escaped:
      return Cell::Text(DecodeXmlText(value));
    case CellSource::AsWritten:
      return Cell::Text(std::string(value));
    case CellSource::Inline:
      return Cell::Text(ItemText(is));
  }
  return {};
}

bool HasValue(const Cell& cell) {
  return cell.kind == Cell::Kind::Number || (cell.kind == Cell::Kind::Text && !cell.text.empty());
}

Header FindHeader(pugi::xml_node sheetData, const std::vector<std::string>& shared) {
  Header header;
  ForEachRow(sheetData, [&](pugi::xml_node row, int number) {
    if (header.row != 0) return;
    std::vector<std::pair<int, Cell>> cells;
    ForEachCell(row, number, [&](pugi::xml_node c, int column) {
      Cell cell = CellOf(c, shared);
      if (HasValue(cell)) cells.emplace_back(column, std::move(cell));
    });
    if (cells.empty()) return;
    header.row = number;
    for (auto& [column, cell] : cells) AddHeaderCell(header, column, cell);
  });
  return header;
}

void AddHeaderCell(Header& header, int column, const Cell& cell) {
  if (header.indexOfColumn.contains(column)) return;
  header.indexOfColumn[column] = static_cast<int>(header.names.size());
  header.names.push_back(HeaderName(cell));
  header.columns.push_back(column);
}

XlsxStatus LoadSheet(const ZipReader& zip, std::string_view sheetName, OpenSheet& open,
                     bool keepText) {
  if (!zip.IsOpen() || !ResolveParts(zip, open.parts)) return XlsxStatus::NotWorkbook;
  open.sheet = FindSheet(open.parts, sheetName);
  if (open.sheet == nullptr) return XlsxStatus::MissingSheet;
  if (XlsxStatus loaded =
          LoadBoundedXml(zip, open.sheet->part, open.doc, keepText ? &open.text : nullptr);
      loaded != XlsxStatus::Ok)
    return loaded;
  pugi::xml_node root = RootElement(open.doc);
  if (Local(root.name()) != "worksheet") return XlsxStatus::NotWorkbook;
  open.sheetData = Child(root, "sheetData");
  if (!open.sheetData)
    open.sheetData = root.append_child((Prefix(root.name()) + "sheetData").c_str());
  return ReadSharedStrings(zip, open.parts.sharedStrings, open.shared);
}

int SheetTable::ColumnIndex(std::string_view name) const {
  return IndexOfName(columnNames, name);
}

bool SheetTable::SameAs(const SheetTable& other) const {
  if (sheetName != other.sheetName || columnNames != other.columnNames ||
      columnNumbers != other.columnNumbers || headerRow != other.headerRow ||
      recordCount != other.recordCount)
    return false;
  for (int r = 0; r < recordCount; ++r) {
    for (int c = 0; c < static_cast<int>(columnNames.size()); ++c) {
      if (At(r, c) != other.At(r, c)) return false;
    }
  }
  return true;
}

std::string SheetNameFromAddress(std::string_view address) {
  std::string_view name = address;
  if (!name.empty() && name.back() == '$') name.remove_suffix(1);
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') {
    name = name.substr(1, name.size() - 2);
  } else if (name.size() >= 2 && name.front() == '\'' && name.back() == '$') {
    name = name.substr(1, name.size() - 1);
  }
  std::string out(name);
  // Inside apostrophes, an apostrophe of the name is written twice.
  for (std::size_t at = out.find("''"); at != std::string::npos; at = out.find("''", at + 1))
    out.erase(at, 1);
  return out;
}

XlsxStatus ReadXlsxSheet(std::string_view package, std::string_view sheetName, SheetTable& table) {
  if (std::optional<XlsxStatus> scanned = ScanXlsxSheet(package, sheetName, table)) return *scanned;
  return ReadXlsxSheetTree(package, sheetName, table);
}

XlsxStatus ReadXlsxSheetTree(std::string_view package, std::string_view sheetName,
                             SheetTable& table) {
  ZipReader zip(package);
  OpenSheet open;
  XlsxStatus status = LoadSheet(zip, sheetName, open);
  if (status != XlsxStatus::Ok) return status;

  Header header = FindHeader(open.sheetData, open.shared);
  table = SheetTable{};
  table.sheetName = open.sheet->name;
  table.columnNames = header.names;
  table.columnNumbers = header.columns;
  table.headerRow = header.row;
  if (header.row == 0) return XlsxStatus::Ok;

  int lastWithValue = -1;
  ForEachRow(open.sheetData, [&](pugi::xml_node row, int number) {
    if (number <= header.row) return;
    int record = number - header.row - 1;
    ForEachCell(row, number, [&](pugi::xml_node c, int column) {
      auto it = header.indexOfColumn.find(column);
      if (it == header.indexOfColumn.end()) return;
      Cell cell = CellOf(c, open.shared);
      if (cell.kind == Cell::Kind::Empty) return;
      if (HasValue(cell)) lastWithValue = std::max(lastWithValue, record);
      // A later cell of the same record and column replaces this one.
      table.cells.Add(record, it->second, cell);
    });
  });
  table.recordCount = lastWithValue + 1;
  table.cells.Finish(table.recordCount);
  return XlsxStatus::Ok;
}

}  // namespace orvandel::store
