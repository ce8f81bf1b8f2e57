// Results are compared as the uniform-flow window shows them: depths, widths and velocities
// with two decimals, discharges and Froude numbers with three.
#pragma once

#include <string>

#include "common/numbers/number.h"

namespace orvandel::prismatic {

inline std::string Two(double v) {
  return common::FormatFixed(v, "0.00");
}
inline std::string Three(double v) {
  return common::FormatFixed(v, "0.000");
}

}  // namespace orvandel::prismatic
