// A reach window's sections as the standard step takes them: a copy of the window's profile
// state (the sections its "(Y?)" presses prepared), the abscissas it shows and its start depth,
// so that the second method runs without touching the window's boxes or workbook.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "common/form_model/form.h"
#include "common/numbers/number.h"
#include "core/profile/profile_state.h"
#include "core/profile/standard_step.h"

namespace orvandel::ui {

struct StandardStepReach {
  std::unique_ptr<profile::ProfileState> state;
  std::array<common::MaybeNumber, profile::sectionSlots> abscissa{};
  double startDepth = 0.0;  // the window's start depth at the downstream section, 0 when blank
};

// The reach of a profile window (Form2, Form4: abscissas from its profile table, a blank box
// giving none) or of the scour window (Form3: the abscissas its presses stored); nothing for any
// other window.
std::optional<StandardStepReach> StandardStepReachOf(const common::Form& form);

// How the ends are taken when none is asked for: downstream, the window's start depth when it
// holds one, else the normal depth; upstream, the normal depth.
struct StandardStepRequest {
  profile::FlowRegime regime = profile::FlowRegime::Subcritical;
  std::optional<profile::Boundary> downstream{};
  std::optional<profile::Boundary> upstream{};
  profile::LossCoefficients coefficients{};
};

profile::StandardStepResult RunStandardStep(const StandardStepReach& reach,
                                            const StandardStepRequest& request);

}  // namespace orvandel::ui
