#include "store/sheet_segments.h"

#include <zlib.h>

#include <cstring>
#include <unordered_map>

namespace orvandel::store {

namespace {

// A final fixed-Huffman block holding nothing: what closes the stream after the last segment.
constexpr std::string_view finalBlock("\x03\x00", 2);

// The row number in the start tag beginning at `at` (its r attribute), or -1.
long RowNumberOfTag(std::string_view xml, std::size_t at) {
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
  std::optional<std::string> Segment(std::string_view text) {
    if (!ok_ || deflateReset(&stream_) != Z_OK) return std::nullopt;
    std::string out(deflateBound(&stream_, text.size()) + 16, '\0');
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream_.avail_in = static_cast<uInt>(text.size());
    stream_.next_out = reinterpret_cast<Bytef*>(out.data());
    stream_.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream_, Z_FULL_FLUSH);
    if (status != Z_OK || stream_.avail_in != 0 || stream_.avail_out == 0) return std::nullopt;
    out.resize(out.size() - stream_.avail_out);
    return out;
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

std::uint32_t Crc(std::string_view text) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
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
    long number = RowNumberOfTag(xml, at);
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
  std::vector<std::pair<long, std::size_t>> starts{{0, 0}};
  // Rows in rising order only, so that every row number starts one segment at most.
  for (const auto& start : RowStarts(xml, prefix)) {
    if (start.first % rowsPerSegment == 0) starts.push_back(start);
  }
  return starts;
}

std::optional<SheetSegments> DeflateSegments(std::string_view xml, std::string_view prefix,
                                             const SheetSegments* previous,
                                             std::string_view previousXml) {
  // Every previous segment by the row it starts at, when its text is at hand to compare with.
  std::unordered_map<long, const SheetSegment*> lent;
  if (previous != nullptr && previous->xmlSize == previousXml.size()) {
    for (const SheetSegment& segment : previous->segments) lent.emplace(segment.firstRow, &segment);
  }
  const std::vector<std::pair<long, std::size_t>> starts = SegmentStarts(xml, prefix);
  RawDeflater deflater;
  SheetSegments out;
  out.segments.reserve(starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) {
    SheetSegment segment;
    segment.firstRow = starts[i].first;
    segment.xmlStart = starts[i].second;
    segment.xmlSize =
        (i + 1 < starts.size() ? starts[i + 1].second : xml.size()) - segment.xmlStart;
    std::string_view text = xml.substr(segment.xmlStart, segment.xmlSize);
    auto it = lent.find(segment.firstRow);
    if (it != lent.end() && it->second->xmlSize == text.size() &&
        previousXml.compare(it->second->xmlStart, text.size(), text) == 0) {
      segment.crc = it->second->crc;
      segment.deflated = it->second->deflated;
    } else {
      std::optional<std::string> deflated = deflater.Segment(text);
      if (!deflated) return std::nullopt;
      segment.crc = Crc(text);
      segment.deflated = std::move(*deflated);
    }
    out.crc = i == 0 ? segment.crc
                     : static_cast<std::uint32_t>(
                           crc32_combine(out.crc, segment.crc, static_cast<z_off_t>(text.size())));
    out.deflatedSize += segment.deflated.size();
    out.segments.push_back(std::move(segment));
  }
  out.xmlSize = xml.size();
  out.deflatedSize += finalBlock.size();
  return out;
}

bool RedeflateSpan(SheetSegments& segments, std::string_view xml, std::size_t at,
                   std::size_t removed, std::size_t added) {
  std::vector<SheetSegment>& list = segments.segments;
  if (list.empty() || segments.xmlSize - removed + added != xml.size()) return false;
  std::size_t i = list.size() - 1;
  while (i > 0 && list[i].xmlStart > at) --i;
  SheetSegment& segment = list[i];
  if (at < segment.xmlStart || at + removed > segment.xmlStart + segment.xmlSize) return false;
  const std::size_t size = segment.xmlSize - removed + added;
  std::string_view text = xml.substr(segment.xmlStart, size);
  RawDeflater deflater;
  std::optional<std::string> deflated = deflater.Segment(text);
  if (!deflated) return false;
  segments.deflatedSize += deflated->size() - segment.deflated.size();
  segment.deflated = std::move(*deflated);
  segment.crc = Crc(text);
  segment.xmlSize = size;
  for (std::size_t j = i + 1; j < list.size(); ++j)
    list[j].xmlStart = list[j].xmlStart - removed + added;
  segments.xmlSize = xml.size();
  segments.crc = list.front().crc;
  for (std::size_t j = 1; j < list.size(); ++j)
    segments.crc = static_cast<std::uint32_t>(
        crc32_combine(segments.crc, list[j].crc, static_cast<z_off_t>(list[j].xmlSize)));
  return true;
}

}  // namespace orvandel::store
