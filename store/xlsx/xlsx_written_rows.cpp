#include "store/xlsx/xlsx_internal.h"

#include <algorithm>
#include <unordered_map>

#include "store/xlsx/sheet_segments.h"

namespace orvandel::store {

namespace {

// One row of the written sheet taken out to be edited alone: its place in the XML and its element.
struct HeldRow {
  std::size_t index = 0;  // in rowStarts
  std::size_t start = 0;
  std::size_t size = 0;
  pugi::xml_document doc;
  pugi::xml_node row;
  // Its cells by column, when they stand in rising order of column (else empty, and each edit
  // looks its cell up along the row).
  std::map<int, pugi::xml_node> cells;
  bool ordered = false;
};

// Indexes the cells of the row taken, so that a batch setting many of its cells walks it once.
void IndexCells(HeldRow& held, int rowNumber) {
  held.ordered = true;
  int previous = 0;
  ForEachCell(held.row, rowNumber, [&](pugi::xml_node c, int column) {
    if (column <= previous) held.ordered = false;
    previous = column;
    held.cells.emplace(column, c);
  });
  if (!held.ordered) held.cells.clear();
}

// Sets the cell at column of the row taken; true when a formula in it gave way to the value.
bool SetHeldCell(HeldRow& held, int rowNumber, int column, const Cell& value,
                 SharedStringsEditor* shared, const std::string& prefix) {
  if (!held.ordered) return SetCell(held.row, rowNumber, column, value, shared, prefix);
  auto at = held.cells.lower_bound(column);
  if (at == held.cells.end() || at->first != column) {
    pugi::xml_node before = at == held.cells.end() ? pugi::xml_node() : at->second;
    at = held.cells.emplace_hint(at, column, NewCell(held.row, before, rowNumber, column, prefix));
  }
  bool removed = false;
  const bool formula =
      SetCellElement(held.row, at->second, rowNumber, column, value, shared, prefix, &removed);
  if (removed) held.cells.erase(at);
  return formula;
}

// The row's text parsed on its own. It must be exactly one row element that reads and writes back
// as the same text, else (a comment or text between rows, say) nothing is edited this way.
bool TakeRow(const WrittenSheet& written, std::size_t index, HeldRow& held) {
  held.index = index;
  held.start = written.rowStarts[index].second;
  const std::size_t end =
      index + 1 < written.rowStarts.size() ? written.rowStarts[index + 1].second : written.rowsEnd;
  if (end < held.start || end > written.xml.size()) return false;
  held.size = end - held.start;
  const std::string_view text(written.xml.data() + held.start, held.size);
  if (!held.doc.load_buffer(text.data(), text.size(), xmlParse)) return false;
  held.row = held.doc.first_child();
  if (!held.row || held.row.next_sibling() || held.row.type() != pugi::node_element ||
      std::string_view(held.row.name()) != written.prefix + "row")
    return false;
  return Serialize(held.doc) == text;
}

// From this many rows edited at once (a batch of rows saved together) the sheet's XML is rebuilt
// in one pass and its segments deflated anew where their text changed, rather than row by row,
// each of which moves the whole text after it and deflates its segment again.
constexpr std::size_t rowsRebuiltWhole = 8;

// The sheet held with the edited rows in it, built in one pass; each segment whose text is the
// same keeps its compressed bytes. False, with nothing held, when the compressor fails.
bool RebuildWithRows(std::map<std::size_t, HeldRow>& rows, WrittenSheet& written) {
  std::string xml;
  xml.reserve(written.xml.size() + written.xml.size() / 8);
  std::size_t from = 0;
  for (auto& [place, held] : rows) {
    xml.append(written.xml, from, held.start - from);
    xml += Serialize(held.doc);
    from = held.start + held.size;
  }
  xml.append(written.xml, from, std::string::npos);
  std::optional<SheetSegments> segments =
      DeflateSegments(xml, written.prefix, &written.segments, written.xml);
  if (!segments) {
    written = WrittenSheet{};
    return false;
  }
  segments->part = written.segments.part;
  written.segments = std::move(*segments);
  written.xml = std::move(xml);
  written.rowStarts.clear();
  HoldRows(written);
  return true;
}

// The package with the sheet held as its sheet entry and the shared strings as edited.
// A save that changed cells asks spreadsheet programs to recalculate the workbook on opening.
bool Repackage(const ZipReader& zip, const PackageParts& parts, std::string_view package,
               SharedStringsEditor& shared, bool useShared, bool cellsChanged,
               WrittenSheet& written, std::string& edited) {
  std::map<std::string, std::string> replaced;
  if (useShared && shared.Changed()) replaced[zip.StoredName(shared.Part())] = shared.Save();
  if (cellsChanged) AskFullCalculation(zip, parts, replaced);
  std::map<std::string, DeflatedEntry> deflated;
  deflated[written.segments.part] = {written.segments.Stream(), written.segments.crc,
                                     written.segments.xmlSize};
  std::optional<std::string> out = RewriteZip(package, replaced, {}, deflated);
  if (!out) {
    written = WrittenSheet{};
    return false;
  }
  edited = std::move(*out);
  written.package = edited;
  written.inflated = false;
  return true;
}

}  // namespace

// Where the rows of the written sheet's XML start and where the last one ends; none are held when
// a row tag has no number or one out of order, or sheetData has no end tag after them.
void HoldRows(WrittenSheet& written) {
  bool regular = false;
  std::vector<std::pair<long, std::size_t>> starts =
      RowStarts(written.xml, written.prefix, &regular);
  const std::string end = "</" + written.prefix + "sheetData>";
  const std::size_t rowsEnd =
      written.xml.find(end, starts.empty() ? std::size_t{0} : starts.back().second);
  if (!regular || rowsEnd == std::string::npos) return;
  written.rowStarts.reserve(starts.size());
  for (const auto& [number, at] : starts)
    written.rowStarts.emplace_back(static_cast<int>(number), at);
  written.rowsEnd = rowsEnd;
}

// The edits written into the rows of the sheet held, when the package is exactly the one it was
// written into and every edited row is held as one plain row element holding no formula where a
// value goes; false otherwise, with the sheet held as it was. A failure to write the package
// afterwards also gives false, the sheet held then describing no package.
bool EditWrittenRows(const ZipReader& zip, std::string_view package, std::string_view sheetName,
                     const std::vector<CellEdit>& edits, WrittenSheet& written,
                     std::string& edited) {
  if (written.rowStarts.empty() || written.headerRow == 0 || package != written.package)
    return false;
  PackageParts parts;
  if (!zip.IsOpen() || !ResolveParts(zip, parts)) return false;
  const SheetPart* sheet = FindSheet(parts, sheetName);
  if (sheet == nullptr || zip.StoredName(sheet->part) != written.segments.part) return false;
  if (!written.inflated) {
    std::optional<std::string> stream = zip.ReadDeflated(written.segments.part);
    if (!stream || !written.segments.StreamIs(*stream)) return false;
  }

  SharedStringsEditor shared;
  const bool useShared = shared.Load(zip, parts.sharedStrings);
  std::map<std::size_t, HeldRow> rows;  // by place in rowStarts
  // A batch names the same few columns on every row: each is looked up once.
  std::unordered_map<std::string, int> indexOf;
  for (const CellEdit& edit : edits) {
    auto [known, added] = indexOf.try_emplace(edit.column, 0);
    if (added) known->second = IndexOfName(written.names, edit.column);
    const int index = known->second;
    if (index < 0 || edit.record < 0) continue;
    const long rowNumber = written.headerRow + 1L + edit.record;
    if (rowNumber > maxRow) continue;
    auto at = std::lower_bound(written.rowStarts.begin(), written.rowStarts.end(),
                               std::pair<int, std::size_t>(static_cast<int>(rowNumber), 0));
    if (at == written.rowStarts.end() || at->first != rowNumber) return false;
    const auto place = static_cast<std::size_t>(at - written.rowStarts.begin());
    auto [held, taken] = rows.try_emplace(place);
    if (taken) {
      if (!TakeRow(written, place, held->second)) return false;
      IndexCells(held->second, static_cast<int>(rowNumber));
    }
    if (SetHeldCell(held->second, static_cast<int>(rowNumber),
                    written.columns[static_cast<std::size_t>(index)], edit.value,
                    useShared ? &shared : nullptr, written.prefix))
      return false;
  }
  if (rows.size() >= rowsRebuiltWhole)
    return RebuildWithRows(rows, written) &&
           Repackage(zip, parts, package, shared, useShared, true, written, edited);
  // The rows go back from the last, so that the places of those before stay as they are.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    HeldRow& held = it->second;
    const std::string text = Serialize(held.doc);
    written.xml.replace(held.start, held.size, text);
    if (!RedeflateSpan(written.segments, written.xml, held.start, held.size, text.size())) {
      written = WrittenSheet{};
      return false;
    }
    for (std::size_t j = held.index + 1; j < written.rowStarts.size(); ++j)
      written.rowStarts[j].second = written.rowStarts[j].second - held.size + text.size();
    written.rowsEnd = written.rowsEnd - held.size + text.size();
  }
  return Repackage(zip, parts, package, shared, useShared, !rows.empty(), written, edited);
}

}  // namespace orvandel::store
