// Where a natural section carries less in uniform flow as its water rises: over a wide berm the
// wetted perimeter grows faster than the area can make up for, so the in-bank discharge of the
// section table falls from one row to the next. Over such a band a discharge may be met at more
// than one depth, and the normal depth found is then not the only one.
#pragma once

#include <vector>

#include "core/natural/natural_section.h"

namespace orvandel::natural {

// A band of levels, from the row where the discharge starts to fall to the row where it stops.
struct CapacityDrop {
  double lowerElevation = 0.0;  // m
  double upperElevation = 0.0;  // m
};

// The bands of an accepted section, lowest first, from its table of row discharges Q(k) (Qful):
// every run of rows k, k+1, ... over which Q falls is one band from Z(k) to the last row of the
// run. A section not accepted has none.
std::vector<CapacityDrop> CapacityDrops(const NaturalSection& section);

}  // namespace orvandel::natural
