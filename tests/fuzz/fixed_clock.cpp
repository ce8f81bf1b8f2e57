// The fuzz targets' calendar stands still: the zip library stamps each entry it writes with
// time(), and those bytes, compared by the readers, would make a run from a fixed seed take
// another path each second. Defined in the executable, this time() is the one the library calls.
#include <ctime>

extern "C" std::time_t time(std::time_t* out) noexcept {
  constexpr std::time_t fixed = 1'577'836'800;  // 2020-01-01 00:00:00 UTC
  if (out != nullptr) *out = fixed;
  return fixed;
}
