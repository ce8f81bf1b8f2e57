// Geometry of the current section at the current depth.
#pragma once

#include "core/profile/profile_state.h"
#include "core/profile/status.h"

namespace orvandel::profile {

// Area of section k = curStation with the water curDepth metres above its bed, level
// W = Z(k, 1) + y: the first row j at or above W is the upper row of the layer, h = W - Z(k, j - 1)
// its height above the row below, then the layer's trapezoid gives A(k), P and Tw(k). Writes
// layerRow, layerDepth, wettedPerimeter, flowArea(k) and sectionTopWidth(k).
// A level above the top row lies in the top layer continued upwards with its side spread
// unchanged (j = N). A depth at or below the bed, not a finite number, or in a section of a
// single row has no layer: DepthOutsideSection, and nothing is written. A section whose derived
// tables were never accepted is SectionNotPrepared; a station outside slots 0 to 50 is
// StationOutOfRange.
Status Area(ProfileState& state);

}  // namespace orvandel::profile
