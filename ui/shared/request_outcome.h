// How a window's request ended, as numbers and not as box texts: what a button's handler, the
// driver and any batch over rows or over a reach read after calling the request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvandel::ui {

enum class RequestEnd : std::uint8_t {
  Computed,  // the request ran to its results
  Refused,   // a check or a computation stopped it; `message` is what the window shows
  Silent,    // it ended without a result and without a message (a zero depth or discharge)
};

// A number the request wrote into a box, before formatting: SI units (m, m2, m3/s, m/s), or a
// ratio; the box shows it with `pattern`.
struct ShownResult {
  std::string box;  // "Text55"
  double value = 0.0;
  std::string pattern;  // "0.00"
};

struct RequestOutcome {
  RequestEnd end = RequestEnd::Silent;
  std::string message;  // Refused: the refusal as shown; empty otherwise
  // A result could not be shown (non-finite, or too large for its box): its box is empty and
  // the window says so.
  bool outOfScale = false;
  // The numbers the request left on screen, in the order first written, one per box: a box
  // written again keeps its place with its last value, a box later overwritten by a mark
  // ("Yc>h", "***") or emptied is not listed. A refused request lists what it wrote before.
  std::vector<ShownResult> results;
  // Windows of natural sections: the row's section was accepted, and the request completed the
  // last section of the reach (what disarms a window's buttons).
  bool sectionLoaded = false;
  bool closesReach = false;

  bool Computed() const { return end == RequestEnd::Computed; }
  // The result written into `box`, or nullptr.
  const ShownResult* Result(std::string_view box) const {
    for (const ShownResult& result : results) {
      if (result.box == box) return &result;
    }
    return nullptr;
  }
};

}  // namespace orvandel::ui
