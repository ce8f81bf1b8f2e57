// The count that bounds what a sheet or a shared strings part may expand to (its elements, rows,
// cells and string items), taken piece by piece as the part inflates, so that a part beyond the
// bounds is refused as soon as the count passes one instead of after the whole part has inflated.
// The pieces may be cut anywhere; the count is the same as over the whole text at once.
//
// An element is a "<" not followed by "/", "?" or "!"; its name runs to a blank, "/", ">" or the
// next "<", and it is a row, a cell or an item by the name after its first ":". So it is never
// less than what a reader meets (a "<" inside a comment or a CDATA section counts too), and on a
// text the one-pass reader takes whole (store/xlsx/xml_scan.h) exactly what that reader meets.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace orvandel::store {

class RunningBounds {
 public:
  // The next bytes of the part.
  void Add(std::string_view more);
  // After the last bytes: a name that runs to the end of the text is counted by what it holds.
  void Finish();
  // Whether the part up to here holds no more than a sheet may.
  bool Within() const;

  long Elements() const { return elements_; }
  long Rows() const { return rows_; }
  long Cells() const { return cells_; }
  long Items() const { return items_; }

 private:
  enum class State : std::uint8_t { Outside, AfterOpen, InName };
  void EndName();

  State state_ = State::Outside;
  bool colon_ = false;
  char local_[4] = {};
  int localSize_ = 0;  // 4 means longer than any bounded name
  long elements_ = 0;
  long rows_ = 0;
  long cells_ = 0;
  long items_ = 0;
};

// The same count taken on a thread beside the one inflating the part, so that inflating does not
// wait for it: the text, whose first `there` bytes are final at each Grown(there), must stay
// where it is until the count is joined. The inflation is held back only while the count lags
// more than maxLag bytes behind, which bounds how far past a bound the part inflates.
class BoundsBeside {
 public:
  static constexpr std::size_t maxLag = 16u << 20;

  explicit BoundsBeside(std::string_view text);
  ~BoundsBeside();
  BoundsBeside(const BoundsBeside&) = delete;
  BoundsBeside& operator=(const BoundsBeside&) = delete;

  // The first `there` bytes are final; false once the count has passed a bound.
  bool Grown(std::size_t there);
  // The whole text is final: waits for the count and tells whether it is within the bounds.
  bool Within();

 private:
  void Count();

  std::string_view text_;
  RunningBounds count_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t available_ = 0;  // final bytes, under the mutex
  std::size_t counted_ = 0;    // under the mutex
  bool whole_ = false;         // no more bytes will come, under the mutex
  bool passed_ = false;        // under the mutex
  bool done_ = false;          // the count has ended, under the mutex
  bool inline_ = false;        // no thread could start: counted in Grown and Within
  std::vector<std::thread> thread_;
};

// Whether the whole text is within the bounds.
bool WithinSheetBounds(std::string_view xml);

}  // namespace orvandel::store
