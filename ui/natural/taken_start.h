// The start depth a reach run took at its last section: the march raises a start at or below
// critical depth on a mild reach to just above it, so the level it starts from is not the one
// typed.
#pragma once

#include <optional>
#include <string>

#include "core/profile/profile_state.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

// The depth the run started from at `last`, when it is not the typed depth; nullopt when the
// run took the typed one (or did not reach the section). `box` and `text` name the entry.
std::optional<TakenInput> TakenStart(const profile::ProfileState& state, int last,
                                     const std::string& box, const std::string& text);

}  // namespace orvandel::ui
