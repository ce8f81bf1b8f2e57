#include "store/xlsx/xlsx_internal.h"

#include <algorithm>
#include <unordered_map>

#include "store/xlsx/sheet_segments.h"

namespace orvandel::store {

namespace {

// One segment of the written sheet inflated to edit rows of it: its text and where its rows start.
struct OpenSegment {
  std::string text;
  std::vector<std::pair<long, std::size_t>> rows;  // by rising row number
  std::size_t rowsEnd = 0;                         // where its last row ends
};

// One row of the written sheet taken out to be edited alone: its place in its segment's text and
// its element.
struct HeldRow {
  std::size_t segment = 0;  // in the written sheet's segments
  std::size_t start = 0;    // in the segment's text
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

// The segment inflated with its rows; in the last one they end where sheetData does. False when
// it does not inflate or its last segment has no end of sheetData.
bool Open(const WrittenSheet& written, std::size_t index, OpenSegment& open) {
  std::optional<std::string> text = InflateSegment(written.segments.segments[index]);
  if (!text) return false;
  open.text = std::move(*text);
  open.rows = RowStarts(open.text, written.prefix);
  open.rowsEnd = open.text.size();
  if (index + 1 == written.segments.segments.size()) {
    open.rowsEnd = open.text.find("</" + written.prefix + "sheetData>",
                                  open.rows.empty() ? std::size_t{0} : open.rows.back().second);
    if (open.rowsEnd == std::string::npos) return false;
  }
  return true;
}

// The row's text parsed on its own. It must be exactly one row element that reads and writes back
// as the same text, else (a comment or text between rows, say) nothing is edited this way.
bool TakeRow(const WrittenSheet& written, const OpenSegment& open, std::size_t segment,
             std::size_t index, HeldRow& held) {
  held.segment = segment;
  held.start = open.rows[index].second;
  const std::size_t end = index + 1 < open.rows.size() ? open.rows[index + 1].second : open.rowsEnd;
  if (end < held.start) return false;
  held.size = end - held.start;
  const std::string_view text(open.text.data() + held.start, held.size);
  if (!held.doc.load_buffer(text.data(), text.size(), xmlParse)) return false;
  held.row = held.doc.first_child();
  if (!held.row || held.row.next_sibling() || held.row.type() != pugi::node_element ||
      std::string_view(held.row.name()) != written.prefix + "row")
    return false;
  return Serialize(held.doc) == text;
}

// The edited rows written back into their segments' texts, each such segment deflated anew; every
// other segment keeps its bytes. False, with nothing held, when the compressor fails.
bool WriteBackRows(std::map<std::pair<std::size_t, std::size_t>, HeldRow>& rows,
                   std::map<std::size_t, OpenSegment>& opened, WrittenSheet& written) {
  // The rows go back from the last, so that the places of those before stay as they are.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    HeldRow& held = it->second;
    opened[held.segment].text.replace(held.start, held.size, Serialize(held.doc));
  }
  std::vector<std::string_view> texts;
  std::vector<SheetSegment*> segments;
  for (auto& [index, open] : opened) {
    texts.emplace_back(open.text);
    segments.push_back(&written.segments.segments[index]);
  }
  if (!DeflateTexts(texts, segments)) {
    written = WrittenSheet{};
    return false;
  }
  TotalSegments(written.segments);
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
  deflated.clear();  // the stream goes before the package is shared
  if (!out) {
    written = WrittenSheet{};
    return false;
  }
  edited = std::move(*out);
  written.package = std::make_shared<const std::string>(edited);
  written.inflated = false;
  return true;
}

}  // namespace

bool RowsHeld(std::string_view xml, std::string_view prefix) {
  bool regular = false;
  const std::vector<std::pair<long, std::size_t>> starts = RowStarts(xml, prefix, &regular);
  return regular && !starts.empty() &&
         xml.find("</" + std::string(prefix) + "sheetData>", starts.back().second) !=
             std::string_view::npos;
}

std::string WrittenSheet::Xml() const {
  std::string xml;
  xml.reserve(segments.xmlSize);
  for (const SheetSegment& segment : segments.segments) {
    std::optional<std::string> text = InflateSegment(segment);
    if (!text) return {};
    xml += *text;
  }
  return xml;
}

// The edits written into the rows of the sheet held, when the package is exactly the one it was
// written into and every edited row is held as one plain row element holding no formula where a
// value goes; false otherwise, with the sheet held as it was. A failure to write the package
// afterwards also gives false, the sheet held then describing no package.
bool EditWrittenRows(const ZipReader& zip, std::string_view package, std::string_view sheetName,
                     const std::vector<CellEdit>& edits, WrittenSheet& written,
                     std::string& edited) {
  if (!written.rowsHeld || written.headerRow == 0 || !written.Describes(package)) return false;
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
  const std::vector<SheetSegment>& segments = written.segments.segments;
  std::map<std::size_t, OpenSegment> opened;                    // by place in the segments
  std::map<std::pair<std::size_t, std::size_t>, HeldRow> rows;  // by segment and place in it
  // A batch names the same few columns on every row: each is looked up once.
  std::unordered_map<std::string, int> indexOf;
  for (const CellEdit& edit : edits) {
    auto [known, added] = indexOf.try_emplace(edit.column, 0);
    if (added) known->second = IndexOfName(written.names, edit.column);
    const int index = known->second;
    if (index < 0 || edit.record < 0) continue;
    const long rowNumber = written.headerRow + 1L + edit.record;
    if (rowNumber > maxRow) continue;
    // The row lies in the last segment starting at or before it: only that one is inflated.
    const auto after = std::upper_bound(
        segments.begin(), segments.end(), rowNumber,
        [](long number, const SheetSegment& segment) { return number < segment.firstRow; });
    if (after == segments.begin()) return false;
    const auto segment = static_cast<std::size_t>(after - segments.begin()) - 1;
    auto [open, fresh] = opened.try_emplace(segment);
    if (fresh && !Open(written, segment, open->second)) return false;
    const auto& starts = open->second.rows;
    auto at =
        std::lower_bound(starts.begin(), starts.end(), std::pair<long, std::size_t>(rowNumber, 0));
    if (at == starts.end() || at->first != rowNumber) return false;
    const auto place = static_cast<std::size_t>(at - starts.begin());
    auto [held, taken] = rows.try_emplace(std::make_pair(segment, place));
    if (taken) {
      if (!TakeRow(written, open->second, segment, place, held->second)) return false;
      IndexCells(held->second, static_cast<int>(rowNumber));
    }
    if (SetHeldCell(held->second, static_cast<int>(rowNumber),
                    written.columns[static_cast<std::size_t>(index)], edit.value,
                    useShared ? &shared : nullptr, written.prefix))
      return false;
  }
  return WriteBackRows(rows, opened, written) &&
         Repackage(zip, parts, package, shared, useShared, !rows.empty(), written, edited);
}

}  // namespace orvandel::store
