// In-bank results of the natural-channel window: the discharge at a depth or the normal depth
// for a discharge, their critical depth, and the hydraulic figures shown with either.
#include "ui/form5/form5.h"
#include "ui/form5/form5_texts.h"
#include "ui/natural/natural_display.h"
#include "ui/natural/natural_loading.h"

namespace orvandel::ui {

using namespace form5;

// The discharge in "Q" or the depth in "Y", then the critical depth ("Yc>h" when the flow stays
// supercritical with the section full), water level, top width, mean velocity and Froude number.
RequestEnd Form5::ShowInBank(const profile::PreparationResult& press, profile::Given given) {
  using profile::PreparationStep;
  Picture("Picture1").Show(kInBankFigure);
  if (press.step == PreparationStep::Flow) return Refuse(SectionMessage(press.status));
  const int k = state_.sectionSlot;
  if (given == profile::Given::Depth) {
    Show("Text51", state_.sectionDischarge[k]);
  } else {
    Show("Text55", state_.sectionDepth[k]);
  }
  if (press.step == PreparationStep::Critical) return Refuse(SectionMessage(press.status));
  ShowInBankResults(*this, profile::CriticalDepthKnown(state_, k), state_.sectionCriticalDepth[k],
                    press.figures, state_.sectionTopWidth[k]);
  if (press.figures.status != natural::Status::Ok)
    return Refuse(SectionMessage(press.figures.status));
  KeepNaturalFigure();
  return RequestEnd::Computed;
}

}  // namespace orvandel::ui
