#include "store/xlsx/sheet_segments.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>
#include <unordered_map>

#include "store/xlsx/threads_beside.h"

namespace orvandel::store {

namespace {

// A final fixed-Huffman block holding nothing: what closes the stream after the last segment.
constexpr std::string_view finalBlock("\x03\x00", 2);

}  // namespace

long RowTagNumber(std::string_view xml, std::size_t at) {
  std::size_t end = xml.find('>', at);
  if (end == std::string_view::npos) return -1;
  std::string_view tag = xml.substr(at, end - at);
  std::size_t r = tag.find(" r=\"");
  if (r == std::string_view::npos) return -1;
  long number = 0;
  std::size_t digits = 0;
  for (std::size_t i = r + 4; i < tag.size() && tag[i] >= '0' && tag[i] <= '9'; ++i) {
    if (++digits > 7) return -1;
    number = number * 10 + (tag[i] - '0');
  }
  return digits == 0 ? -1 : number;
}

namespace {

class RawDeflater {
 public:
  RawDeflater() {
    // Level 1, as for every entry the store writes: it still shrinks sheet XML about sixfold.
    ok_ = deflateInit2(&stream_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~RawDeflater() {
    if (ok_) deflateEnd(&stream_);
  }
  RawDeflater(const RawDeflater&) = delete;
  RawDeflater& operator=(const RawDeflater&) = delete;

  // The text as raw deflate blocks from a fresh compressor, closed by a full flush.
  // It is deflated into room kept for the next segment and given back in a string of its own
  // size: the sheet's segments are held for as long as the store holds the sheet, and room for
  // the bound of each would hold about as much as the sheet's XML.
  std::optional<std::string> Segment(std::string_view text) {
    if (!ok_ || deflateReset(&stream_) != Z_OK) return std::nullopt;
    room_.resize(std::max(room_.size(), deflateBound(&stream_, text.size()) + 16));
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream_.avail_in = static_cast<uInt>(text.size());
    stream_.next_out = reinterpret_cast<Bytef*>(room_.data());
    stream_.avail_out = static_cast<uInt>(room_.size());
    int status = deflate(&stream_, Z_FULL_FLUSH);
    if (status != Z_OK || stream_.avail_in != 0 || stream_.avail_out == 0) return std::nullopt;
    return std::string(room_.data(), room_.size() - stream_.avail_out);
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
  std::vector<char> room_;
};

std::uint32_t Crc(std::string_view text) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// Deflates the segments at `which` (in rising order) with their CRCs, each from a compressor
// reset for it, so a segment's bytes do not depend on which thread deflated it nor on what that
// thread deflated before. Segments of a whole sheet are shared out in runs of about equal text
// over up to maxDeflateThreads threads, started and joined here; a run whose thread cannot start
// is deflated in the calling thread. False when a compressor fails or memory runs out.
constexpr std::size_t maxDeflateThreads = 6;
// Below this much text to deflate, starting threads costs more than it saves.
constexpr std::size_t sharedDeflateBytes = 512 * 1024;

// The text of the k-th segment to deflate.
using TextOf = std::function<std::string_view(std::size_t)>;

bool DeflateRun(const TextOf& textOf, std::vector<SheetSegment*>& segments, std::size_t from,
                std::size_t to) noexcept {
  try {
    RawDeflater deflater;
    for (std::size_t k = from; k < to; ++k) {
      SheetSegment& segment = *segments[k];
      const std::string_view text = textOf(k);
      std::optional<std::string> deflated = deflater.Segment(text);
      if (!deflated) return false;
      segment.crc = Crc(text);
      segment.deflated = std::move(*deflated);
    }
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool DeflateInShares(const TextOf& textOf, std::vector<SheetSegment*>& segments) {
  std::size_t total = 0;
  for (std::size_t k = 0; k < segments.size(); ++k) total += textOf(k).size();
  const std::size_t shares = std::min(
      {maxDeflateThreads, segments.size(), std::max<std::size_t>(1, total / sharedDeflateBytes)});
  if (shares <= 1) return DeflateRun(textOf, segments, 0, segments.size());
  // Runs of consecutive segments, each ending once it holds its share of the text.
  std::vector<std::size_t> bounds{0};
  std::size_t sum = 0;
  for (std::size_t k = 0; k < segments.size() && bounds.size() < shares; ++k) {
    sum += textOf(k).size();
    if (sum * shares >= total * bounds.size()) bounds.push_back(k + 1);
  }
  if (bounds.back() != segments.size()) bounds.push_back(segments.size());
  std::vector<char> done(bounds.size() - 1, 0);
  std::vector<std::thread> threads;
  threads.reserve(done.size());
  for (std::size_t run = 1; run < done.size(); ++run) {
    StartBeside(threads, [&, run] {
      done[run] = DeflateRun(textOf, segments, bounds[run], bounds[run + 1]) ? 1 : 0;
    });
  }
  done[0] = DeflateRun(textOf, segments, bounds[0], bounds[1]) ? 1 : 0;
  JoinAll(threads);
  return std::find(done.begin(), done.end(), 0) == done.end();
}

}  // namespace

std::string SheetSegments::Stream() const {
  std::string out;
  out.reserve(deflatedSize);
  for (const SheetSegment& segment : segments) out += segment.deflated;
  out += finalBlock;
  return out;
}

bool SheetSegments::StreamIs(std::string_view deflated) const {
  if (deflated.size() != deflatedSize) return false;
  std::size_t at = 0;
  for (const SheetSegment& segment : segments) {
    if (deflated.compare(at, segment.deflated.size(), segment.deflated) != 0) return false;
    at += segment.deflated.size();
  }
  return deflated.substr(at) == finalBlock;
}

std::vector<std::pair<long, std::size_t>> RowStarts(std::string_view xml, std::string_view prefix,
                                                    bool* regular) {
  std::vector<std::pair<long, std::size_t>> starts;
  if (regular != nullptr) *regular = true;
  const std::string open = "<" + std::string(prefix) + "row";
  long last = 0;
  for (std::size_t at = xml.find(open); at != std::string_view::npos;
       at = xml.find(open, at + open.size())) {
    std::size_t after = at + open.size();
    if (after >= xml.size() || xml[after] == '\0' ||
        std::strchr(" \t\r\n>/", xml[after]) == nullptr)
      continue;
    long number = RowTagNumber(xml, at);
    if (number <= last) {
      if (regular != nullptr) *regular = false;
      continue;
    }
    last = number;
    starts.emplace_back(number, at);
  }
  return starts;
}

std::vector<std::pair<long, std::size_t>> SegmentStarts(std::string_view xml,
                                                        std::string_view prefix) {
  // Rows in rising order only, so that every row number starts one segment at most.
  return SegmentStartsOf(RowStarts(xml, prefix));
}

std::optional<SheetSegments> DeflateSegments(std::string_view xml, std::string_view prefix,
                                             const SheetSegments* previous,
                                             std::string_view previousXml) {
  return DeflateSegmentsAt(xml, SegmentStarts(xml, prefix), previous, previousXml);
}

std::optional<SheetSegments> DeflateSegmentsAt(
    std::string_view xml, const std::vector<std::pair<long, std::size_t>>& starts,
    const SheetSegments* previous, std::string_view previousXml) {
  // Every previous segment by the row it starts at, when its text is at hand to compare with.
  std::unordered_map<long, const SheetSegment*> lent;
  if (previous != nullptr && previous->xmlSize == previousXml.size()) {
    for (const SheetSegment& segment : previous->segments) lent.emplace(segment.firstRow, &segment);
  }
  SheetSegments out;
  out.segments.resize(starts.size());
  std::vector<std::size_t> anew;  // the segments whose text no held segment has
  for (std::size_t i = 0; i < starts.size(); ++i) {
    SheetSegment& segment = out.segments[i];
    segment.firstRow = starts[i].first;
    segment.xmlStart = starts[i].second;
    segment.xmlSize =
        (i + 1 < starts.size() ? starts[i + 1].second : xml.size()) - segment.xmlStart;
    auto it = lent.find(segment.firstRow);
    if (it != lent.end() && it->second->xmlSize == segment.xmlSize &&
        previousXml.compare(it->second->xmlStart, segment.xmlSize,
                            xml.substr(segment.xmlStart, segment.xmlSize)) == 0) {
      segment.crc = it->second->crc;
      segment.deflated = it->second->deflated;
    } else {
      anew.push_back(i);
    }
  }
  std::vector<SheetSegment*> deflating;
  deflating.reserve(anew.size());
  for (std::size_t i : anew) deflating.push_back(&out.segments[i]);
  if (!DeflateInShares(
          [&](std::size_t k) { return xml.substr(deflating[k]->xmlStart, deflating[k]->xmlSize); },
          deflating))
    return std::nullopt;
  TotalSegments(out);
  return out;
}

void TotalSegments(SheetSegments& segments) {
  segments.crc = 0;
  segments.xmlSize = 0;
  segments.deflatedSize = finalBlock.size();
  for (std::size_t i = 0; i < segments.segments.size(); ++i) {
    SheetSegment& segment = segments.segments[i];
    segment.xmlStart = segments.xmlSize;
    segments.crc = i == 0 ? segment.crc
                          : static_cast<std::uint32_t>(crc32_combine(
                                segments.crc, segment.crc, static_cast<z_off_t>(segment.xmlSize)));
    segments.xmlSize += segment.xmlSize;
    segments.deflatedSize += segment.deflated.size();
  }
}

bool DeflateTexts(const std::vector<std::string_view>& texts,
                  const std::vector<SheetSegment*>& into) {
  std::vector<SheetSegment*> segments = into;
  for (std::size_t k = 0; k < segments.size(); ++k) segments[k]->xmlSize = texts[k].size();
  return DeflateInShares([&](std::size_t k) { return texts[k]; }, segments);
}

std::optional<std::string> InflateSegment(const SheetSegment& segment) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
  std::string out(segment.xmlSize, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(segment.deflated.data()));
  stream.avail_in = static_cast<uInt>(segment.deflated.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_SYNC_FLUSH);
  const bool whole =
      (status == Z_OK || status == Z_BUF_ERROR) && stream.avail_in == 0 && stream.avail_out == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

}  // namespace orvandel::store
