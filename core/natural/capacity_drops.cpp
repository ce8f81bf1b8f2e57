#include "core/natural/capacity_drops.h"

namespace orvandel::natural {

std::vector<CapacityDrop> CapacityDrops(const NaturalSection& section) {
  std::vector<CapacityDrop> drops;
  if (!section.accepted) return drops;
  bool falling = false;
  for (int k = 1; k < section.rowCount; ++k) {
    if (section.levelDischarge[k + 1] < section.levelDischarge[k]) {
      if (falling) {
        drops.back().upperElevation = section.elevation[k + 1];
      } else {
        drops.push_back({section.elevation[k], section.elevation[k + 1]});
      }
      falling = true;
    } else {
      falling = false;
    }
  }
  return drops;
}

}  // namespace orvandel::natural
