#include "core/natural/section_input.h"

#include <cmath>

#include "core/natural/qful.h"

namespace orvandel::natural {

SectionSlotResult SectionSlot(double sectionNumber) {
  if (!std::isfinite(sectionNumber)) return {Status::SectionNumberOutOfRange, 0};
  // Nearest integer, a half going to the even neighbour, whatever the floating rounding mode.
  double nearest = std::floor(sectionNumber);
  const double fraction = sectionNumber - nearest;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(nearest, 2.0) != 0.0)) nearest += 1.0;
  if (nearest < 0.0 || nearest > maxSectionNumber) return {Status::SectionNumberOutOfRange, 0};
  return {Status::Ok, static_cast<int>(nearest)};
}

int CountRows(const RowTable& elevation) {
  for (int k = 2; k <= maxRows; ++k) {
    if (elevation[k] == 0.0) return k - 1;
  }
  return maxRows;
}

Status CheckRoughness(double n) {
  if (n == 0.0) return Status::MissingRoughness;
  if (!(n > 0.0)) return Status::NegativeRoughness;
  return Status::Ok;
}

Status CheckSlope(double slope) {
  if (slope == 0.0) return Status::MissingSlope;
  if (!(slope > 0.0)) return Status::NegativeSlope;
  return Status::Ok;
}

Status LoadSection(const SectionEntries& entries, NaturalSection& section, double& roughness) {
  for (int k = 1; k <= 2; ++k) {
    section.elevation[k] = entries.elevation[k];
    section.width[k] = entries.width[k];
  }
  if (section.width[2] == 0.0) return Status::SectionNotDefined;

  roughness = entries.roughness;
  if (const Status status = CheckRoughness(roughness); status != Status::Ok) return status;

  section.slope = entries.slope;
  if (const Status status = CheckSlope(section.slope); status != Status::Ok) return status;

  for (int k = 3; k <= maxRows; ++k) {
    section.elevation[k] = entries.elevation[k];
    section.width[k] = entries.width[k];
  }
  section.rowCount = CountRows(section.elevation);
  return Qful(section, roughness);
}

}  // namespace orvandel::natural
