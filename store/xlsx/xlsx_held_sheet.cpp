// Holding the sheet of a package just opened as the store holds one it has just written, so that
// the first save after opening edits the edited rows alone instead of the whole sheet.
#include "store/xlsx/sheet_segments.h"
#include "store/xlsx/threads_beside.h"
#include "store/xlsx/xlsx_internal.h"

#include <thread>
#include <vector>

namespace orvandel::store {

namespace {

// The namespace prefix of the sheet's rows, from the first sheetData tag: "x:" for <x:sheetData>.
std::optional<std::string> SheetDataPrefix(std::string_view xml) {
  for (std::size_t at = xml.find("sheetData"); at != std::string_view::npos;
       at = xml.find("sheetData", at + 1)) {
    std::size_t open = at;
    while (open > 0 && xml[open - 1] != '<' && xml[open - 1] != '>' && xml[open - 1] != ' ') --open;
    if (open > 0 && xml[open - 1] == '<') return std::string(xml.substr(open, at - open));
  }
  return std::nullopt;
}

// Whether the text is within the bounds of a sheet, counted beside the caller's work; in the
// calling thread when no thread can start. The text must outlive the count.
class BoundsCount {
 public:
  explicit BoundsCount(std::string_view text) : text_(text) {
    StartBeside(thread_, [this] { within_ = WithinSheetBounds(text_); });
  }
  ~BoundsCount() { Join(); }
  BoundsCount(const BoundsCount&) = delete;
  BoundsCount& operator=(const BoundsCount&) = delete;
  bool Within() {
    Join();
    return within_;
  }

 private:
  void Join() { JoinAll(thread_); }
  std::string_view text_;
  bool within_ = false;
  std::vector<std::thread> thread_;  // the count's, while it runs
};

}  // namespace

bool HoldWrittenSheet(std::string_view package, std::string_view sheetName, WrittenSheet& out) {
  out = WrittenSheet{};
  const ZipReader zip(package);
  PackageParts parts;
  if (!zip.IsOpen() || !ResolveParts(zip, parts)) return false;
  const SheetPart* sheet = FindSheet(parts, sheetName);
  if (sheet == nullptr) return false;
  std::optional<std::string> xml = zip.Read(sheet->part);
  if (!xml) return false;
  WrittenSheet held;
  held.xml = std::move(*xml);
  // The bounds are counted on a thread of their own while the rows are found, over the text as
  // inflated, which stays as it is until the count is joined (and is then replaced).
  BoundsCount bounds(held.xml);
  const std::optional<std::string> prefix = SheetDataPrefix(held.xml);
  if (!prefix) return false;
  held.prefix = *prefix;
  HoldRows(held);
  if (held.rowStarts.empty()) return false;

  // The sheet with its rows taken out and one empty row in their place must hold a sheetData of
  // rows alone. Around them goes the text an edit of the whole sheet would write (a declaration
  // or blanks it would drop are dropped), so that the rows laid end to end in it are the sheet
  // that edit would write, the edited rows apart.
  const std::string_view text = held.xml;
  const std::string row = held.prefix + "row";
  const std::string placeholder = "<" + row + "/>";
  const std::size_t rowsStart = held.rowStarts.front().second;
  const std::string frame =
      std::string(text.substr(0, rowsStart)) + placeholder + std::string(text.substr(held.rowsEnd));
  pugi::xml_document doc;
  if (!doc.load_buffer(frame.data(), frame.size(), xmlParse)) return false;
  pugi::xml_node root = RootElement(doc);
  pugi::xml_node sheetData = Child(root, "sheetData");
  if (Local(root.name()) != "worksheet" || !sheetData ||
      std::string_view(sheetData.name()) != held.prefix + "sheetData")
    return false;
  pugi::xml_node only = sheetData.first_child();
  if (!only || only.next_sibling() || std::string_view(only.name()) != row ||
      only.first_attribute() || only.first_child())
    return false;
  const std::string written = Serialize(doc);
  const std::size_t at = written.find(placeholder);
  if (at == std::string::npos || written.find(placeholder, at + 1) != std::string::npos)
    return false;
  sheetData.remove_child(only);
  if (!bounds.Within()) return false;
  std::string normal = written.substr(0, at);
  normal.append(text.substr(rowsStart, held.rowsEnd - rowsStart));
  normal.append(written, at + placeholder.size());
  held.xml = std::move(normal);
  for (auto& start : held.rowStarts) start.second = start.second - rowsStart + at;
  held.rowsEnd = held.rowsEnd - rowsStart + at;

  // The header: the first row holding a value, as an edit of the whole sheet finds it.
  std::vector<std::string> shared;
  if (ReadSharedStrings(zip, parts.sharedStrings, shared) != XlsxStatus::Ok) return false;
  Header header;
  for (std::size_t i = 0; i < held.rowStarts.size() && header.row == 0; ++i) {
    const std::size_t start = held.rowStarts[i].second;
    const std::size_t end =
        i + 1 < held.rowStarts.size() ? held.rowStarts[i + 1].second : held.rowsEnd;
    if (!sheetData.append_buffer(held.xml.data() + start, end - start, xmlParse)) return false;
    header = FindHeader(sheetData, shared);
  }
  if (header.row == 0) return false;

  std::optional<SheetSegments> segments =
      DeflateSegmentsAt(held.xml, SegmentStartsOf(held.rowStarts), nullptr, {});
  if (!segments) return false;
  segments->part = zip.StoredName(sheet->part);
  held.segments = std::move(*segments);
  held.headerRow = header.row;
  held.names = std::move(header.names);
  held.columns = std::move(header.columns);
  held.package = std::string(package);
  held.inflated = true;
  out = std::move(held);
  return true;
}

}  // namespace orvandel::store
