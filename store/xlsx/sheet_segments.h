// A worksheet's XML deflated in independent segments of whole rows. Each segment is raw deflate
// from a fresh compressor, closed by a full flush, so the segments laid end to end (and a final
// empty block) are one valid deflate stream; the entry's CRC-32 is combined from theirs. When the
// sheet is written again, a segment whose text is unchanged keeps its compressed bytes, so a save
// deflates only the rows around the cells it changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvandel::store {

// Rows per segment: a segment starts at a row whose number is a multiple of it, so an edit that
// changes a row's length moves no other segment's bounds.
constexpr long rowsPerSegment = 32;

struct SheetSegment {
  long firstRow = 0;         // the row number the segment starts at; 0 for the part's head
  std::size_t xmlStart = 0;  // where its text lies in the sheet's XML
  std::size_t xmlSize = 0;
  std::uint32_t crc = 0;  // CRC-32 of its text
  std::string deflated;   // its raw deflate blocks, ending in a full flush
};

struct SheetSegments {
  std::string part;  // the zip entry they were deflated for; empty when none are held
  std::vector<SheetSegment> segments;
  std::uint32_t crc = 0;         // CRC-32 of the whole XML
  std::size_t xmlSize = 0;       // bytes of the whole XML
  std::size_t deflatedSize = 0;  // bytes of the whole stream, final block included

  // The whole deflate stream: the segments and the final empty block.
  std::string Stream() const;
  // Whether the stream is exactly these bytes, compared segment by segment.
  bool StreamIs(std::string_view deflated) const;
};

// The row number in the start tag beginning at `at` (its r attribute, up to the tag's ">"), or -1.
long RowTagNumber(std::string_view xml, std::size_t at);

// Every start tag of a row (of the given namespace prefix, such as "x:") with its number, in
// rising order; regular, when given, is false when some row tag has no number or one out of order.
std::vector<std::pair<long, std::size_t>> RowStarts(std::string_view xml, std::string_view prefix,
                                                    bool* regular = nullptr);

// Where the segments of a sheet's XML begin, from the start tags of its rows in rising order of
// their numbers: offset 0, then each row whose number is a multiple of rowsPerSegment.
template <typename RowNumber>
std::vector<std::pair<long, std::size_t>> SegmentStartsOf(
    const std::vector<std::pair<RowNumber, std::size_t>>& rowStarts) {
  std::vector<std::pair<long, std::size_t>> starts{{0, 0}};
  for (const auto& [number, at] : rowStarts) {
    if (number % rowsPerSegment == 0) starts.emplace_back(number, at);
  }
  return starts;
}

// The same, the rows found in the XML (of the given namespace prefix, such as "x:"). Anything
// that is not such a tag only makes segments longer.
std::vector<std::pair<long, std::size_t>> SegmentStarts(std::string_view xml,
                                                        std::string_view prefix);

// The XML deflated in segments. previous, with the XML it was deflated from, lends the compressed
// bytes of every segment that starts at the same row and holds the same text. Empty when the
// compressor fails.
std::optional<SheetSegments> DeflateSegments(std::string_view xml, std::string_view prefix,
                                             const SheetSegments* previous,
                                             std::string_view previousXml);

// The same, the segments beginning where given: the starts SegmentStarts gives for the XML.
std::optional<SheetSegments> DeflateSegmentsAt(
    std::string_view xml, const std::vector<std::pair<long, std::size_t>>& starts,
    const SheetSegments* previous, std::string_view previousXml);

// The text of one segment, inflated alone (its deflate blocks need nothing before them); empty
// when they do not inflate to its size.
std::optional<std::string> InflateSegment(const SheetSegment& segment);

// Each text deflated into the segment beside it, as DeflateSegments deflates a segment (from a
// compressor reset for it, on up to six threads started and joined here), with its size and
// CRC-32. False when a compressor fails.
bool DeflateTexts(const std::vector<std::string_view>& texts,
                  const std::vector<SheetSegment*>& into);

// The segments' places in the XML and the whole stream's CRC-32 and sizes, from each segment's.
void TotalSegments(SheetSegments& segments);

}  // namespace orvandel::store
