#include "ui/natural/standard_step_reach.h"

#include <string>

#include "ui/form3/form3.h"
#include "ui/profile_window/profile_window.h"

namespace orvandel::ui {
namespace {

double BoxNumber(const common::Form& form, const std::string& name) {
  const common::Control* box = form.Find(name);
  return box != nullptr ? common::ReadNumber(box->Text()) : 0.0;
}

}  // namespace

std::optional<StandardStepReach> StandardStepReachOf(const common::Form& form) {
  StandardStepReach reach;
  if (const auto* window = dynamic_cast<const ProfileWindow*>(&form)) {
    reach.state = std::make_unique<profile::ProfileState>(window->State());
    // The abscissas of the profile table, row i in Text(29 + 2i), as "Perfiles" reads them.
    for (int i = 1; i <= 15; ++i) {
      const common::Control* box = form.Find("Text" + std::to_string(29 + 2 * i));
      if (box != nullptr && !common::IsBlank(box->Text()))
        reach.abscissa[i] = common::ReadNumber(box->Text());
    }
    reach.startDepth = BoxNumber(form, "Text98");
    return reach;
  }
  if (const auto* window = dynamic_cast<const Form3*>(&form)) {
    reach.state = std::make_unique<profile::ProfileState>(window->State());
    reach.abscissa = reach.state->sectionAbscissa;
    reach.startDepth = BoxNumber(form, "Text121");
    return reach;
  }
  return std::nullopt;
}

profile::StandardStepResult RunStandardStep(const StandardStepReach& reach,
                                            const StandardStepRequest& request) {
  profile::StandardStepInput input{.state = reach.state.get(),
                                   .abscissa = reach.abscissa,
                                   .regime = request.regime,
                                   .downstream = {},
                                   .upstream = {},
                                   .coefficients = request.coefficients};
  const profile::Boundary start{profile::BoundaryKind::Depth, reach.startDepth};
  input.downstream =
      request.downstream.value_or(reach.startDepth > 0.0 ? start : profile::Boundary{});
  input.upstream = request.upstream.value_or(profile::Boundary{});
  return profile::StandardStep(input);
}

}  // namespace orvandel::ui
