// Reading a sheet in one pass over its XML into packed record cells, without a tree of it; a
// large sheet is scanned in stretches of rows on threads of their own as it inflates.
#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <thread>

#include "store/xlsx/sheet_scan.h"
#include "store/xlsx/threads_beside.h"

namespace orvandel::store {

namespace {

// The shared strings into the cells' arena; false when the tree must decide (a part beyond the
// bounds, or one the pass does not take). A part that cannot be read gives none, as in the tree.
bool ScanSharedStrings(const ZipReader& zip, const std::string& part, RecordCells& cells,
                       std::vector<TextSlice>& slices) {
  if (part.empty()) return true;
  std::string text;
  const XlsxStatus read = ReadBoundedPart(zip, part, text);
  if (read != XlsxStatus::Ok) return read != XlsxStatus::TooLarge;
  SharedStringsScan handler(cells, slices);
  return XmlScan<SharedStringsScan>(text, sheetBounds, handler).Run() == ScanEnd::Done;
}

// ---- Stretches of rows scanned side by side ----

// A sheet this large has its rows after the header cut into stretches as it inflates, each
// scanned on a thread of its own, at most a few at once; their cells are then joined in the order
// of the sheet. A stretch ends at a row tag; one that does not end between rows (the tag stood
// inside a cell, say) or that holds anything the pass would not take in one go sends the sheet
// to the one pass, which decides as always.
#ifndef ORV_STRETCHES_FROM
#define ORV_STRETCHES_FROM (512u << 10)
#endif
#ifndef ORV_STRETCH_BYTES
#define ORV_STRETCH_BYTES (1u << 20)
#endif
constexpr std::size_t stretchesFrom = ORV_STRETCHES_FROM;
constexpr std::size_t stretchBytes = ORV_STRETCH_BYTES;
constexpr unsigned maxThreads = 6;

struct Stretch {
  std::size_t from = 0;
  std::size_t to = std::string_view::npos;  // npos: to the end of the part
  SheetTable part;
  ScanEnd end = ScanEnd::GaveUp;
  ScanBounds counts;
  bool rowsEnded = false;
  int lastWithValue = -1;
};

// The next row tag from `at` on whose name ends before `end`; npos when none.
std::size_t RowTagFrom(std::string_view xml, std::size_t at, std::size_t end,
                       std::string_view tag) {
  for (at = xml.find(tag, at); at != std::string_view::npos && at + tag.size() < end;
       at = xml.find(tag, at + 1)) {
    if (std::strchr(" \t\r\n/>", xml[at + tag.size()]) != nullptr) return at;
  }
  return std::string_view::npos;
}

// The last row tag from `from` on whose name ends before `end`; npos when none. Only the text
// between the two is looked through (a search back from `end` over the whole text would cost a
// long stretch without a row its length at every piece), and by the tag's last letter, which is
// rare in a sheet's text where "<" is not.
std::size_t LastRowTagBefore(std::string_view xml, std::size_t from, std::size_t end,
                             std::string_view tag) {
  if (end < from + tag.size() + 1) return std::string_view::npos;
  const std::string_view window = xml.substr(from, end - from);
  // The tag's last letter stands before the window's last byte, which must follow the name.
  std::size_t before = window.size() - 1;
  while (const void* found = ::memrchr(window.data(), tag.back(), before)) {
    const auto last = static_cast<std::size_t>(static_cast<const char*>(found) - window.data());
    before = last;
    if (last + 1 < tag.size()) break;
    const std::size_t at = last + 1 - tag.size();
    if (window.compare(at, tag.size(), tag) == 0 &&
        std::strchr(" \t\r\n/>", window[at + tag.size()]) != nullptr)
      return from + at;
  }
  return std::string_view::npos;
}

class StretchScans {
 public:
  StretchScans(const SheetScan& paused, std::vector<std::string_view> open)
      : paused_(paused), open_(std::move(open)) {}
  ~StretchScans() { Join(); }
  StretchScans(const StretchScans&) = delete;
  StretchScans& operator=(const StretchScans&) = delete;

  // Scans [from, to) of the text, to npos meaning to its end, beside the others; the text before
  // `to` is final, and stays where it is until Join.
  void Add(std::string_view xml, std::size_t from, std::size_t to) {
    Stretch& stretch = stretches_.emplace_back();
    stretch.from = from;
    stretch.to = to;
    const std::string_view text = to == std::string_view::npos ? xml : xml.substr(0, to);
    if (threads_.size() >= maxThreads) {
      threads_.front().join();
      threads_.erase(threads_.begin());
    }
    StartBeside(threads_, [this, text, &stretch] { Scan(text, stretch); });
  }
  void Join() { JoinAll(threads_); }
  // After Join: every stretch ended where it should, and the whole sheet is within the bounds.
  bool Joined(ScanBounds total) const {
    for (const Stretch& stretch : stretches_) {
      if (stretch.end != ScanEnd::Done) return false;
      total.elements += stretch.counts.elements;
      total.rows += stretch.counts.rows;
      total.cells += stretch.counts.cells;
      total.items += stretch.counts.items;
    }
    return !stretches_.empty() && stretches_.back().to == std::string_view::npos &&
           total.elements <= sheetBounds.elements && total.rows <= sheetBounds.rows &&
           total.cells <= sheetBounds.cells && total.items <= sheetBounds.items;
  }
  // The stretches' cells into the paused scan's table, in the order of the sheet; rows numbered
  // past the last a sheet has end the rows, so no later stretch holds any.
  void AbsorbInto(SheetScan& paused) {
    for (Stretch& stretch : stretches_) {
      paused.Absorb(stretch.part, stretch.lastWithValue);
      if (stretch.rowsEnded) break;
    }
  }

 private:
  // A stretch that runs out of memory gives up, and the one pass meets the same in the caller.
  void Scan(std::string_view text, Stretch& stretch) const noexcept {
    try {
      const std::size_t to = std::min(stretch.to, text.size());
      SheetScan handler(paused_, stretch.from, to, stretch.part);
      XmlScan<SheetScan> scan(text, sheetBounds, handler);
      stretch.end = scan.RunStretch(stretch.from, stretch.to, open_);
      stretch.counts = scan.Counts();
      stretch.rowsEnded = handler.RowsEnded();
      stretch.lastWithValue = handler.LastWithValue();
    } catch (const std::bad_alloc&) {
      stretch.end = ScanEnd::GaveUp;
    }
  }

  const SheetScan& paused_;
  const std::vector<std::string_view> open_;
  std::deque<Stretch> stretches_;
  std::vector<std::thread> threads_;
};

// The sheet read as it inflates into xml: once its first piece is there, the rows up to the
// header are scanned, then each further stretch of rows as soon as it has inflated; the bounds
// are counted piece by piece meanwhile, so a sheet beyond them stops inflating as soon as the
// count passes one (TooLarge). nullopt when the part is not read so (a small or damaged part, no
// header early on, a stretch that did not join up): the caller reads it again in one pass, from
// xml when `inflated` tells it is whole.
std::optional<ScanEnd> ScanWhileInflating(const ZipReader& zip, const std::string& part,
                                          const std::vector<TextSlice>& shared, InflatingBytes& xml,
                                          bool& inflated, SheetTable& read, Header& header) {
  // Pieces of an eighth of the sheet, at most stretchBytes: a sheet just above the threshold
  // still gets several stretches, and a large one no more than the threads can keep up with.
  const std::optional<std::uint64_t> size = zip.InflatedSize(part);
  if (!size || *size < stretchesFrom) return std::nullopt;
  const std::size_t piece =
      std::clamp<std::size_t>(static_cast<std::size_t>(*size / 8), 1, stretchBytes);
  std::optional<SheetScan> handler;
  std::optional<XmlScan<SheetScan>> prefix;
  std::optional<StretchScans> stretches;
  constexpr int maxAttempts = 3;  // the header looked for in the first three pieces
  int attempts = 0;
  std::size_t cut = 0;
  // The last row tag seen after the cut, and where the text was looked through up to: each piece
  // is looked through once, so a long stretch without a row tag costs its length, not its square.
  std::size_t lastSeen = std::string_view::npos;
  std::size_t searched = 0;
  std::optional<BoundsBeside> bounds;
  bool passed = false;
  inflated = zip.ReadGrowing(part, xml, piece, [&](std::size_t there) {
    const std::string_view text = xml.View();
    if (!bounds) bounds.emplace(text);
    if (!bounds->Grown(there)) {
      passed = true;
      return false;
    }
    // The rows up to the header, tried again on more text a few times: the header may lie
    // beyond the first piece. Until the pause after the header, no cell goes to the table.
    if (!stretches) {
      if (attempts == maxAttempts) return true;
      ++attempts;
      prefix.reset();
      handler.emplace(text, shared, read);
      prefix.emplace(text.substr(0, there), sheetBounds, *handler);
      if (prefix->Run(true) != ScanEnd::Paused) return true;
      cut = prefix->Position();
      searched = cut + 1;
      stretches.emplace(*handler, prefix->Open());
    }
    const std::string_view tag = handler->RowTag();
    const std::size_t found = LastRowTagBefore(text, searched, there, tag);
    if (found != std::string_view::npos) lastSeen = found;
    // A tag whose name does not end before `there` is looked at again with the next piece.
    searched = std::max(searched, there - std::min(there, tag.size()));
    if (lastSeen == std::string_view::npos || lastSeen - cut < piece / 2) return true;
    stretches->Add(text, cut, lastSeen);
    cut = lastSeen;
    lastSeen = std::string_view::npos;
    return true;
  });
  // On the way out, the stretches and the count are joined before the caller may touch the text.
  if (passed) return ScanEnd::TooLarge;
  if (!inflated) return std::nullopt;
  if (bounds ? !bounds->Within() : !WithinSheetBounds(xml.View())) return ScanEnd::TooLarge;
  if (!stretches) return std::nullopt;
  // The rest, which has inflated whole, in shares for the threads.
  const std::string_view text = xml.View();
  for (unsigned k = 1; k < maxThreads; ++k) {
    const std::size_t share = cut + (text.size() - cut) / (maxThreads - k + 1);
    const std::size_t at =
        RowTagFrom(text, std::max(share, cut + 1), text.size(), handler->RowTag());
    if (at == std::string_view::npos) break;
    stretches->Add(text, cut, at);
    cut = at;
  }
  stretches->Add(text, cut, std::string_view::npos);
  stretches->Join();
  if (!stretches->Joined(prefix->Counts())) return std::nullopt;
  xml.Release();  // the XML goes before the cells are joined
  inflated = false;
  stretches->AbsorbInto(*handler);
  handler->Finish();
  header = handler->TheHeader();
  return ScanEnd::Done;
}

// The sheet in one pass over the whole text.
ScanEnd ScanSheet(std::string_view xml, const std::vector<TextSlice>& shared, SheetTable& read,
                  Header& header) {
  SheetScan handler(xml, shared, read);
  const ScanEnd end = XmlScan<SheetScan>(xml, sheetBounds, handler).Run();
  handler.Finish();
  header = handler.TheHeader();
  return end;
}

}  // namespace

std::optional<XlsxStatus> ScanXlsxSheet(std::string_view package, std::string_view sheetName,
                                        SheetTable& table) {
  ZipReader zip(package);
  PackageParts parts;
  if (!zip.IsOpen() || !ResolveParts(zip, parts)) return XlsxStatus::NotWorkbook;
  const SheetPart* sheet = FindSheet(parts, sheetName);
  if (sheet == nullptr) return XlsxStatus::MissingSheet;

  // The shared strings first, into the table's arena. A read in stretches that does not join up
  // has put no cell in the table yet, so the one pass after it starts from the same table.
  SheetTable read;
  std::vector<TextSlice> shared;
  if (!ScanSharedStrings(zip, parts.sharedStrings, read.cells, shared)) return std::nullopt;
  Header header;
  InflatingBytes grown;
  bool inflated = false;
  std::optional<ScanEnd> end;
  if (std::thread::hardware_concurrency() > 1)
    end = ScanWhileInflating(zip, sheet->part, shared, grown, inflated, read, header);
  if (!end) {
    std::string whole;
    if (!inflated) {
      if (XlsxStatus status = ReadBoundedPart(zip, sheet->part, whole); status != XlsxStatus::Ok)
        return status;
    }
    end = ScanSheet(inflated ? grown.View() : std::string_view(whole), shared, read, header);
    grown.Release();  // the XML goes before the cells are sorted out
  }
  if (*end == ScanEnd::GaveUp || *end == ScanEnd::Paused) return std::nullopt;
  if (*end == ScanEnd::TooLarge) return XlsxStatus::TooLarge;
  read.sheetName = sheet->name;
  read.columnNames = header.names;
  read.columnNumbers = header.columns;
  read.headerRow = header.row;
  read.cells.Finish(read.recordCount);
  table = std::move(read);
  return XlsxStatus::Ok;
}

}  // namespace orvandel::store
