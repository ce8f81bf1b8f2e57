// The scratch copies of the section windows whose normal depth an uncertainty study repeats:
// Form1 in the mode its buttons show, Form5 on the row it shows. A copy is a window of the same
// kind, never loaded from a workbook, holding every text of the window on screen.
#include "common/numbers/number.h"
#include "ui/form1/form1.h"
#include "ui/form5/form5.h"
#include "ui/shared/section_uncertainty.h"

namespace orvandel::ui {
namespace {

// The sample from the request's outcome: its normal depth at full precision, or its refusal.
SectionSample FromOutcome(const RequestOutcome& outcome, std::string_view depthBox) {
  SectionSample sample;
  const ShownResult* depth = outcome.Result(depthBox);
  if (!outcome.Computed() || depth == nullptr) {
    sample.refused = true;
    sample.message = outcome.message.empty() ? std::string(outcome.end == RequestEnd::Silent
                                                               ? "sin resultado (dato en cero)"
                                                               : "sin profundidad normal")
                                             : outcome.message;
    return sample;
  }
  sample.depth = depth->value;
  sample.level = depth->value;
  return sample;
}

// The window's texts, and why it cannot run the request of `button` when that has no caption
// (none given: the request runs whatever the captions).
SectionScratch Copy(const WindowBase& form, const char* button) {
  SectionScratch scratch;
  if (button != nullptr && form.Button(button).Caption().empty())
    scratch.refusal = form.InertReason(button);
  for (const common::Control* control : form.Controls())
    scratch.texts.emplace_back(control->Name(), control->Text());
  return scratch;
}

}  // namespace

std::optional<SectionScratch> SectionScratchOf(const common::Form& form) {
  using profile::UncertainInput;
  if (const auto* window = dynamic_cast<const Form1*>(&form); window != nullptr) {
    const bool circular = !window->Button("Command6").Caption().empty();
    SectionScratch scratch = Copy(*window, circular ? "Command6" : "Command4");
    scratch.make = [] { return std::make_unique<Form1>(); };
    scratch.boxes = {{UncertainInput::Roughness, "Text1"}, {UncertainInput::Discharge, "Text8"}};
    if (!circular) scratch.boxes.emplace_back(UncertainInput::FloodRoughness, "Text7");
    scratch.run = [circular](WindowBase& window) {
      auto& form1 = static_cast<Form1&>(window);
      SectionSample sample =
          FromOutcome(circular ? form1.RequestPipeDepth() : form1.RequestNormalDepth(), "Text9");
      // The channel's bank height, when it has one; a pipe's is its diameter.
      const double bank = common::ReadNumber(form1.Box(circular ? "Text3" : "Text5").Text());
      sample.overtop = !sample.refused && bank > 0.0 && sample.depth > bank;
      return sample;
    };
    return scratch;
  }
  if (const auto* window = dynamic_cast<const Form5*>(&form); window != nullptr) {
    // "Y?" is disarmed once a reach is closed, but the section's normal depth stands.
    SectionScratch scratch = Copy(*window, nullptr);
    scratch.make = [] { return std::make_unique<Form5>(std::filesystem::path()); };
    scratch.boxes = {{UncertainInput::Roughness, "Text31"},
                     {UncertainInput::FloodRoughness, "Text34"},
                     {UncertainInput::Discharge, "Text51"}};
    scratch.run = [](WindowBase& window) {
      auto& form5 = static_cast<Form5&>(window);
      const RequestOutcome outcome = form5.RequestDepth();
      SectionSample sample = FromOutcome(outcome, "Text55");
      if (sample.refused) return sample;
      const profile::ProfileState& state = form5.State();
      const auto& section = state.sections[state.sectionSlot];
      const ShownResult* level = outcome.Result("Text53");
      sample.level = level != nullptr ? level->value : section.elevation[1] + sample.depth;
      sample.overtop = sample.depth > section.bankfullHeight;
      return sample;
    };
    return scratch;
  }
  return std::nullopt;
}

}  // namespace orvandel::ui
