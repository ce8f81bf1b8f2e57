#include "store/xlsx/xlsx_internal.h"

#include <algorithm>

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
};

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
  for (const CellEdit& edit : edits) {
    int index = IndexOfName(written.names, edit.column);
    if (index < 0 || edit.record < 0) continue;
    const long rowNumber = written.headerRow + 1L + edit.record;
    if (rowNumber > maxRow) continue;
    auto at = std::lower_bound(written.rowStarts.begin(), written.rowStarts.end(),
                               std::pair<int, std::size_t>(static_cast<int>(rowNumber), 0));
    if (at == written.rowStarts.end() || at->first != rowNumber) return false;
    const auto place = static_cast<std::size_t>(at - written.rowStarts.begin());
    auto [held, taken] = rows.try_emplace(place);
    if (taken && !TakeRow(written, place, held->second)) return false;
    if (SetCell(held->second.row, static_cast<int>(rowNumber),
                written.columns[static_cast<std::size_t>(index)], edit.value,
                useShared ? &shared : nullptr, written.prefix))
      return false;
  }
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
  std::map<std::string, std::string> replaced;
  if (useShared && shared.Changed()) replaced[zip.StoredName(shared.Part())] = shared.Save();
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

}  // namespace orvandel::store
