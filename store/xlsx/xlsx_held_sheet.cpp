// Holding the sheet of a package just opened as the store holds one it has just written, so that
// the first save after opening edits the edited rows alone instead of the whole sheet. The sheet
// is cut into its segments as it inflates and each segment is deflated as soon as a batch of them
// is there, so that no more than a few segments' text is ever in memory at once.
#include <cstring>
#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "store/xlsx/sheet_segments.h"
#include "store/xlsx/threads_beside.h"
#include "store/xlsx/xlsx_internal.h"

namespace orvandel::store {

namespace {

// The namespace prefix of the sheet's rows, from the first sheetData tag: "x:" for <x:sheetData>.
// `from` is where the text was looked through up to, for a text that grows between looks.
std::optional<std::string> SheetDataPrefix(std::string_view xml, std::size_t& from) {
  constexpr std::string_view name = "sheetData";
  std::size_t at = xml.find(name, from);
  for (; at != std::string_view::npos; at = xml.find(name, at + 1)) {
    std::size_t open = at;
    while (open > 0 && xml[open - 1] != '<' && xml[open - 1] != '>' && xml[open - 1] != ' ') --open;
    if (open > 0 && xml[open - 1] == '<') return std::string(xml.substr(open, at - open));
  }
  from = xml.size() < name.size() ? 0 : xml.size() - name.size() + 1;
  return std::nullopt;
}

// Segments deflated together once their text reaches this much, on the deflating threads, while
// the next batch inflates.
constexpr std::size_t batchBytes = 2u << 20;

// The sheet cut into segments as its text comes: a segment begins at every row whose number is a
// multiple of rowsPerSegment, as SegmentStarts cuts the whole text. The first segment (the text
// before the rows) and the last (the text after them) are kept as text until the end, when that
// text is put as an edit of the whole sheet writes it; every segment between is deflated.
class SegmentCutter {
 public:
  explicit SegmentCutter(const std::vector<std::string>& shared) : shared_(shared), segments_(1) {
    headerRows_ = headerDoc_.append_child("sheetData");
  }

  // The next bytes of the sheet; false once the sheet cannot be held.
  bool Add(std::string_view more) {
    Compact();
    pending_.append(more);
    return Scan(false);
  }

  // After the last bytes: the sheet held into `held`, false when it cannot be.
  bool Finish(WrittenSheet& held);

 private:
  bool Scan(bool whole);
  void Cut(std::size_t at, long number);
  bool FindHeader(std::string_view text, const std::vector<std::size_t>& starts, std::size_t end);
  bool FlushBatch();
  bool JoinBatch();
  void Compact();

  const std::vector<std::string>& shared_;
  std::optional<std::string> prefix_;
  std::size_t prefixFrom_ = 0;
  std::string rowTag_;
  std::string pending_;              // the text of the segment being cut from base_ on
  std::size_t base_ = 0;             // where in pending_ that segment starts
  std::size_t scan_ = 0;             // where in pending_ the look for row tags goes on
  long last_ = 0;                    // the number of the last row seen
  std::vector<std::size_t> rows_;    // where the rows of the segment being cut start in pending_
  std::optional<std::string> head_;  // the first segment's text, once cut
  std::optional<std::size_t> firstRowStart_;  // in the first segment
  long segmentRow_ = 0;                       // the row the segment being cut starts at
  // [0]: the first, deflated at the end. A deque: the batch deflating writes into its segments
  // while more are appended.
  std::deque<SheetSegment> segments_;
  std::vector<std::string> batch_;  // texts of segments_ from batchFrom_ on
  std::size_t batchFrom_ = 0;
  std::size_t batchSize_ = 0;
  // The batch being deflated beside the inflating, its texts and its segments.
  std::vector<std::string> deflatingTexts_;
  std::vector<SheetSegment*> deflatingInto_;
  bool deflated_ = true;
  std::vector<std::thread> deflating_;
  bool failed_ = false;
  // The header: rows appended until one holds a value, as an edit of the whole sheet finds it.
  pugi::xml_document headerDoc_;
  pugi::xml_node headerRows_;
  Header header_;
};

bool SegmentCutter::Scan(bool whole) {
  if (failed_) return false;
  if (!prefix_) {
    prefix_ = SheetDataPrefix(pending_, prefixFrom_);
    if (!prefix_) return true;
    rowTag_ = "<" + *prefix_ + "row";
  }
  // Row tags as RowStarts finds them over the whole text: one without a number or out of order
  // leaves the rows unheld. A tag whose end has not come yet is looked at again with more text.
  for (std::size_t at = pending_.find(rowTag_, scan_); at != std::string::npos;
       at = pending_.find(rowTag_, scan_)) {
    const std::size_t after = at + rowTag_.size();
    if (!whole && (after >= pending_.size() || pending_.find('>', after) == std::string::npos)) {
      scan_ = at;
      return true;
    }
    scan_ = after;
    if (after >= pending_.size() || pending_[after] == '\0' ||
        std::strchr(" \t\r\n>/", pending_[after]) == nullptr)
      continue;
    const long number = RowTagNumber(pending_, at);
    if (number <= last_) return false;
    last_ = number;
    if (!firstRowStart_) firstRowStart_ = at;
    if (number % rowsPerSegment == 0) {
      Cut(at, number);
      if (failed_) return false;
    } else {
      rows_.push_back(at);
    }
  }
  scan_ = std::max(scan_, pending_.size() - std::min(pending_.size(), rowTag_.size()));
  return true;
}

// The segment being cut ends at `at`, where the row `number` begins the next one.
void SegmentCutter::Cut(std::size_t at, long number) {
  if (header_.row == 0 && !FindHeader(pending_, rows_, at)) {
    failed_ = true;
    return;
  }
  std::string text = pending_.substr(base_, at - base_);
  base_ = at;
  rows_.assign(1, at);
  if (!head_) {
    head_ = std::move(text);
  } else {
    SheetSegment segment;
    segment.firstRow = segmentRow_;
    segments_.push_back(std::move(segment));
    batchSize_ += text.size();
    batch_.push_back(std::move(text));
    if (batchSize_ >= batchBytes && !FlushBatch()) failed_ = true;
  }
  segmentRow_ = number;
}

// The rows starting at `starts` in the text, the last ending at `end`, looked through for the
// header until it is found. False when a row does not read as XML before it is.
bool SegmentCutter::FindHeader(std::string_view text, const std::vector<std::size_t>& starts,
                               std::size_t end) {
  for (std::size_t i = 0; i < starts.size() && header_.row == 0; ++i) {
    const std::size_t to = i + 1 < starts.size() ? starts[i + 1] : end;
    if (!headerRows_.append_buffer(text.data() + starts[i], to - starts[i], xmlParse)) return false;
    header_ = store::FindHeader(headerRows_, shared_);
  }
  return true;
}

// The text of the segments cut let go, so that pending_ holds only the segment being cut.
void SegmentCutter::Compact() {
  if (base_ == 0) return;
  pending_.erase(0, base_);
  scan_ -= base_;
  for (std::size_t& start : rows_) start -= base_;
  base_ = 0;
}

// The batch handed to a thread that deflates it while the sheet goes on inflating; the batch
// before it is joined first.
bool SegmentCutter::FlushBatch() {
  if (!JoinBatch()) return false;
  deflatingTexts_ = std::move(batch_);
  batch_.clear();
  deflatingInto_.clear();
  // segments_[0] stands for the first segment, whose text is deflated at the end.
  for (std::size_t k = 0; k < deflatingTexts_.size(); ++k)
    deflatingInto_.push_back(&segments_[1 + batchFrom_ + k]);
  batchFrom_ += deflatingTexts_.size();
  batchSize_ = 0;
  StartBeside(deflating_, [this] {
    deflated_ = DeflateTexts({deflatingTexts_.begin(), deflatingTexts_.end()}, deflatingInto_);
  });
  return true;
}

bool SegmentCutter::JoinBatch() {
  JoinAll(deflating_);
  deflatingTexts_.clear();
  return deflated_;
}

bool SegmentCutter::Finish(WrittenSheet& held) {
  if (!Scan(true) || !prefix_ || last_ == 0) return false;
  Compact();
  const std::string end = "</" + *prefix_ + "sheetData>";
  // The last segment's rows end where sheetData does, after its last row.
  const std::size_t rowsEnd = pending_.find(end, rows_.empty() ? std::size_t{0} : rows_.back());
  if (rowsEnd == std::string::npos) return false;

  // The sheet with its rows taken out and one empty row in their place must hold a sheetData of
  // rows alone. Around them goes the text an edit of the whole sheet would write (a declaration
  // or blanks it would drop are dropped), so that the rows laid end to end in it are the sheet
  // that edit would write, the edited rows apart.
  std::string& first = head_ ? *head_ : pending_;
  const std::size_t rowsStart = *firstRowStart_;
  const std::string row = *prefix_ + "row";
  const std::string placeholder = "<" + row + "/>";
  const std::string frame =
      first.substr(0, rowsStart) + placeholder + pending_.substr(rowsEnd, std::string::npos);
  pugi::xml_document doc;
  if (!doc.load_buffer(frame.data(), frame.size(), xmlParse)) return false;
  pugi::xml_node root = RootElement(doc);
  pugi::xml_node sheetData = Child(root, "sheetData");
  if (Local(root.name()) != "worksheet" || !sheetData ||
      std::string_view(sheetData.name()) != *prefix_ + "sheetData")
    return false;
  pugi::xml_node only = sheetData.first_child();
  if (!only || only.next_sibling() || std::string_view(only.name()) != row ||
      only.first_attribute() || only.first_child())
    return false;
  const std::string written = Serialize(doc);
  const std::size_t at = written.find(placeholder);
  if (at == std::string::npos || written.find(placeholder, at + 1) != std::string::npos)
    return false;
  if (header_.row == 0 && !FindHeader(pending_, rows_, rowsEnd)) return false;
  if (header_.row == 0) return false;

  // The text around the rows as the whole edit writes it, the tail first: the first segment may
  // be the last one too.
  pending_.replace(rowsEnd, std::string::npos, written, at + placeholder.size());
  first.replace(0, rowsStart, written, 0, at);
  if (head_) {
    SheetSegment last;
    last.firstRow = segmentRow_;
    segments_.push_back(std::move(last));
    batch_.push_back(std::move(pending_));
  }
  if (!FlushBatch() || !JoinBatch() || !DeflateTexts({first}, {&segments_.front()})) return false;

  held.prefix = *prefix_;
  held.rowsHeld = true;
  held.segments.segments.assign(std::make_move_iterator(segments_.begin()),
                                std::make_move_iterator(segments_.end()));
  TotalSegments(held.segments);
  held.headerRow = header_.row;
  held.names = std::move(header_.names);
  held.columns = std::move(header_.columns);
  return true;
}

}  // namespace

namespace {

bool Hold(std::string_view package, std::string_view sheetName, WrittenSheet& out,
          const std::atomic<bool>* stop) {
  out = WrittenSheet{};
  const ZipReader zip(package);
  PackageParts parts;
  if (!zip.IsOpen() || !ResolveParts(zip, parts)) return false;
  const SheetPart* sheet = FindSheet(parts, sheetName);
  if (sheet == nullptr) return false;
  std::vector<std::string> shared;
  if (ReadSharedStrings(zip, parts.sharedStrings, shared) != XlsxStatus::Ok) return false;
  SegmentCutter cutter(shared);
  // The bounds are counted piece by piece as the sheet inflates.
  RunningBounds bounds;
  const bool read = zip.ReadInPieces(sheet->part, [&](std::string_view piece) {
    bounds.Add(piece);
    return bounds.Within() && (stop == nullptr || !stop->load()) && cutter.Add(piece);
  });
  bounds.Finish();
  WrittenSheet held;
  if (!read || !bounds.Within() || !cutter.Finish(held)) return false;
  held.segments.part = zip.StoredName(sheet->part);
  held.inflated = true;
  out = std::move(held);
  return true;
}

}  // namespace

bool HoldWrittenSheet(std::string_view package, std::string_view sheetName, WrittenSheet& out,
                      const std::atomic<bool>* stop) {
  if (!Hold(package, sheetName, out, stop)) return false;
  out.package = std::make_shared<const std::string>(package);
  return true;
}

bool HoldWrittenSheet(const std::shared_ptr<const std::string>& package, std::string_view sheetName,
                      WrittenSheet& out, const std::atomic<bool>* stop) {
  if (!package || !Hold(*package, sheetName, out, stop)) return false;
  out.package = package;
  return true;
}

}  // namespace orvandel::store
