// Geometry of the current section at the current depth.
#pragma once

#include "core/profile/profile_state.h"
#include "core/profile/status.h"

namespace orvandel::profile {

// Area of section k = curStation with the water curDepth metres above its bed, level
// W = Z(k, 1) + y: the first row j at or above W is the upper row of the layer, h = W - Z(k, j - 1)
// its height above the row below, then the layer's trapezoid gives A(k), P and Tw(k). Writes
// layerRow, layerDepth, wettedPerimeter, flowArea(k) and sectionTopWidth(k).
// A depth above the top row or at or below the bed has no layer: DepthOutsideSection, and nothing
// is written. A section whose derived tables were never accepted is SectionNotPrepared; a station
// outside slots 0 to 50 is StationOutOfRange.
Status Area(ProfileState& state);

}  // namespace orvandel::profile
