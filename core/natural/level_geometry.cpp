#include "core/natural/level_geometry.h"

#include <cmath>

namespace orvandel::natural {

LevelGeometryResult LevelGeometry(const NaturalSection& section, int k, double dy) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (k < 2 || k > section.rowCount || !(dy >= 0.0)) return {.status = Status::OutsideSection};
  const double m = section.sideSlope[k];
  return {
      .status = Status::Ok,
      .A = section.levelArea[k - 1] + dy * (section.width[k - 1] + m * dy),
      .P = section.levelPerimeter[k - 1] + 2.0 * dy * std::sqrt(m * m + 1.0),
      .T = section.width[k - 1] + 2.0 * m * dy,
  };
}

DepthGeometryResult GeometryAtDepth(const NaturalSection& section, double y) {
  if (!section.accepted) return {.status = Status::SectionNotAccepted};
  if (!(y > 0.0) || y > section.bankfullHeight) return {.status = Status::OutsideSection};
  const double level = section.elevation[1] + y;
  // A depth equal to h may put the level a rounding error above the top row: it belongs there.
  int k = section.rowCount;
  for (int row = 1; row <= section.rowCount; ++row) {
    if (level - section.elevation[row] <= 0.0) {
      k = row;
      break;
    }
  }
  if (k < 2) return {.status = Status::OutsideSection};
  const double dy = level - section.elevation[k - 1];
  const LevelGeometryResult geometry = LevelGeometry(section, k, dy);
  return {geometry.status, k, dy, geometry.A, geometry.P, geometry.T};
}

}  // namespace orvandel::natural
