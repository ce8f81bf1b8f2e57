// Geometry of a natural cross-section filled to a water level inside its table.
#pragma once

#include "core/natural/natural_section.h"
#include "core/natural/status.h"

namespace orvandel::natural {

struct LevelGeometryResult {
  Status status = Status::Ok;
  double A = 0.0;  // flow area, m2
  double P = 0.0;  // wetted perimeter, m
  double T = 0.0;  // top width, m
};

// Area, wetted perimeter and top width with the water dy metres above row k-1, in the layer whose
// top row is k: A = A(k-1) + dy (T(k-1) + m dy), P = P(k-1) + 2 dy sqrt(m^2 + 1),
// T = T(k-1) + 2 m dy, with m = m(k). At dy = h(k) - h(k-1) these are A(k), P(k) and T(k); a dy a
// little beyond that extends the layer's walls, which the depth marches rely on at the top of a
// layer. Needs an accepted section (SectionNotAccepted), 2 <= k <= N and dy >= 0 (OutsideSection).
LevelGeometryResult LevelGeometry(const NaturalSection& section, int k, double dy);

struct DepthGeometryResult {
  Status status = Status::Ok;
  int layerRow = 0;         // k: the lowest row at or above the water level
  double layerDepth = 0.0;  // dy: height of the water level above row k-1, m
  double A = 0.0;
  double P = 0.0;
  double T = 0.0;
};

// Geometry at depth y above the bed (0 < y <= h): the lowest row k with (Z(1) + y) - Z(k) <= 0
// holds the level, dy = (Z(1) + y) - Z(k-1) from the elevations, then LevelGeometry(k, dy). A
// level exactly at a row lands in the layer below it. A depth y <= 0, or above h, or so small
// that the level does not rise above the bed elevation, is OutsideSection.
DepthGeometryResult GeometryAtDepth(const NaturalSection& section, double y);

}  // namespace orvandel::natural
