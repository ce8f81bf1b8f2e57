// Whether the abscissas of a reach grow downstream, section by section. A profile marches from
// the downstream section up, each reach as long as the difference of its two abscissas: one that
// falls (stations numbered the river's way, or a typing slip) would make a reach of negative
// length, and the march would hand the start depth upstream as if the sections lay on each other.
#pragma once

#include <span>

#include "common/numbers/number.h"

namespace orvandel::profile {

struct AbscissaOrder {
  bool growing = true;  // no abscissa below the one before it (equal ones are a reach of length 0)
  int section = 0;      // the first section whose abscissa is below the one before it
  double abscissa = 0.0;  // X(section), m
  double previous = 0.0;  // X(section - 1), m
};

// Looks at sections 1 to the last of `abscissas` (index 0 unused); a section without an
// abscissa (never read) is passed over, as the march counts it as 0 only where it is used.
AbscissaOrder CheckAbscissaOrder(std::span<const common::MaybeNumber> abscissas);

}  // namespace orvandel::profile
