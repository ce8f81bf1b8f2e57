#include "core/natural/qful.h"

#include <cmath>

#include "core/natural/constants.h"
#include "core/natural/section_input.h"

namespace orvandel::natural {

Status Qful(NaturalSection& section, double n) {
  section.accepted = false;
  if (const Status status = CheckRoughness(n); status != Status::Ok) return status;
  if (const Status status = CheckSlope(section.slope); status != Status::Ok) return status;
  const int rows = section.rowCount;
  if (rows < 1 || rows > maxRows) return Status::InvalidRowCount;
  for (int k = 1; k <= rows; ++k) {
    if (!(section.width[k] >= 0.0)) return Status::NegativeWidth;
  }

  const double rootSlope = std::sqrt(section.slope);
  section.levelHeight[1] = 0.0;
  section.sideSlope[1] = 0.0;
  section.levelArea[1] = 0.0;
  section.levelDischarge[1] = 0.0;
  section.levelPerimeter[1] = section.width[1];  // the flat bed is wetted in full
  for (int k = 2; k <= rows; ++k) {
    section.levelHeight[k] = section.elevation[k] - section.elevation[1];
    const double d = section.levelHeight[k] - section.levelHeight[k - 1];
    if (!(d > 0.0)) return Status::ElevationsNotRising;
    const double m = ((section.width[k] - section.width[k - 1]) / 2.0) / d;
    if (!(m >= 0.0)) return Status::WidthsNarrowing;
    section.sideSlope[k] = m;
    // The layer's trapezoid on top of the area below, and its two slanted walls.
    section.levelArea[k] = section.levelArea[k - 1] + d * (section.width[k - 1] + m * d);
    section.levelPerimeter[k] = section.levelPerimeter[k - 1] + 2.0 * d * std::sqrt(m * m + 1.0);
    section.levelDischarge[k] = std::pow(section.levelArea[k], manningAreaExponent) * rootSlope /
                                (n * std::pow(section.levelPerimeter[k], manningPerimeterExponent));
    // Elevations or widths near the limits of a double overflow the area or Manning's
    // discharge; a table of infinite or undefined figures must not pass for a section.
    if (!std::isfinite(section.levelArea[k]) || !std::isfinite(section.levelPerimeter[k]) ||
        !std::isfinite(section.levelDischarge[k]))
      return Status::OutOfNumberRange;
  }

  section.bedElevation = section.elevation[1];
  section.bankfullElevation = section.elevation[rows];
  section.bankfullWidth = section.width[rows];
  section.bankfullHeight = section.levelHeight[rows];
  section.bankfullCapacity = section.levelDischarge[rows];
  section.tableRoughness = n;
  section.accepted = true;
  return Status::Ok;
}

}  // namespace orvandel::natural
