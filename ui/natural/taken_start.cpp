#include "ui/natural/taken_start.h"

#include <algorithm>
#include <cmath>

namespace orvandel::ui {

std::optional<TakenInput> TakenStart(const profile::ProfileState& state, int last,
                                     const std::string& box, const std::string& text) {
  if (last < 1 || last >= profile::sectionSlots || !state.levelComputed[last]) return std::nullopt;
  const double typed = state.profileDepth[last];
  const double taken = state.profileLevel[last] - state.sections[last].elevation[1];
  // The level is the bed plus the depth, so a depth taken as typed comes back within rounding.
  if (!std::isfinite(taken) || std::fabs(taken - typed) <= 1e-9 * std::max(1.0, std::fabs(typed)))
    return std::nullopt;
  return TakenInput{box, text, taken};
}

}  // namespace orvandel::ui
