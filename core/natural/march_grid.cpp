#include "core/natural/march_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace orvandel::natural {
namespace {

constexpr std::uint64_t mantissaBits = 52;
constexpr std::int64_t binadeStart = std::int64_t{1} << mantissaBits;  // 2^52 units
constexpr std::int64_t binadeEnd = std::int64_t{1} << (mantissaBits + 1);

// Passes of `height += step` that stay in the binade of a positive normal height, and the bit
// pattern they lead to; 0 passes when the next one must be taken on its own.
struct Run {
  long passes = 0;
  std::uint64_t bits = 0;
};

Run RunInBinade(double height, double step, long count) {
  if (!std::isnormal(height) || !(height > 0.0) || !std::isfinite(step) || step == 0.0) return {};
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(height);
  const auto exponent = static_cast<std::int64_t>(bits >> mantissaBits);  // biased
  // A unit in the last place is 2^(exponent - 1075); the step in those units needs the power
  // 2^(1075 - exponent) to be a normal double.
  const std::int64_t scaleExponent = 1075 - exponent + 1023;
  if (scaleExponent < 1 || scaleExponent > 2046) return {};
  const double scale =
      std::bit_cast<double>(static_cast<std::uint64_t>(scaleExponent) << mantissaBits);
  const double units = std::abs(step) * scale;  // exact: a power-of-two scaling
  if (!(units < 0x1p52)) return {};
  const std::int64_t significand =
      static_cast<std::int64_t>(bits & ((std::uint64_t{1} << mantissaBits) - 1)) + binadeStart;
  auto delta = static_cast<std::int64_t>(units);  // the whole units; the part left is exact
  const double part = units - static_cast<double>(delta);
  if (part == 0.5) {
    // A step of a whole number and a half of units rounds every sum to the even neighbour: from
    // an even height that is always the even one of the two whole moves; from an odd one the
    // first pass is taken on its own.
    if (significand % 2 != 0) return {};
    if (delta % 2 != 0) ++delta;
  } else if (part > 0.5) {
    ++delta;
  }
  if (delta == 0) return {count, bits};  // the step is lost in rounding: the height stays
  // Every pass whose exact sum stays inside the binade, by a unit of margin, moves the height by
  // exactly `delta` units; the last one may land on the binade's edge, which is still exact.
  const std::int64_t room =
      step < 0.0 ? significand - delta - 1 - binadeStart : binadeEnd - 2 - significand - delta;
  if (room < 0) return {};
  // room / delta, from a double quotient set right by at most one.
  auto fit = static_cast<std::int64_t>(static_cast<double>(room) / static_cast<double>(delta));
  if (fit * delta > room) --fit;
  if ((fit + 1) * delta <= room) ++fit;
  const long passes = static_cast<long>(std::min<std::int64_t>(count, fit + 1));
  const std::int64_t moved = static_cast<std::int64_t>(passes) * delta;
  return {passes, step < 0.0 ? bits - static_cast<std::uint64_t>(moved)
                             : bits + static_cast<std::uint64_t>(moved)};
}

}  // namespace

double Stepped(double start, double step, long count) {
  double height = start;
  while (count > 0) {
    // Rounding to nearest is symmetric about zero: a negative height moves as its opposite does
    // under the opposite step.
    const bool negative = height < 0.0;
    const Run run = RunInBinade(negative ? -height : height, negative ? -step : step, count);
    if (run.passes > 0) {
      height = std::bit_cast<double>(run.bits);
      if (negative) height = -height;
      count -= run.passes;
      continue;
    }
    height += step;
    --count;
  }
  return height;
}

}  // namespace orvandel::natural
