// Overflow results of the natural-channel window: the section becomes a composite of the main
// channel and a flood plain of width B and roughness nf, and the window shows the split of the
// flow between the two.
#include "ui/form5/form5.h"
#include "ui/form5/form5_texts.h"
#include "ui/natural/natural_display.h"
#include "ui/natural/natural_loading.h"

namespace orvandel::ui {

using namespace form5;

// "HAY DESBORDAMIENTO" and the composite section's figure; then, for a discharge given, the
// depth, top width and velocity of the composite section, for a depth given its discharge, top
// width and velocity; then the split. A flood plain missing, negative or narrower than the
// channel is refused.
RequestEnd Form5::ShowOverflow(const profile::PreparationResult& press, profile::Given given) {
  const bool byDischarge = given == profile::Given::Discharge;
  AnnounceOverflow(*this, byDischarge ? kOverflowByDischargeFigure : kOverflowByDepthFigure);
  if (press.status != natural::Status::Ok) return Refuse(SectionMessage(press.status));
  overflow_ = press.split;
  if (byDischarge) {
    ShowOverflowDepth(*this, overflow_);
  } else {
    Show("Text59", overflow_.V);
    Show("Text57", overflow_.T);
    Show("Text51", overflow_.Q);
  }
  // The composite section has no single Froude number.
  ShowOverflowSplit(*this, overflow_);
  KeepOverflowFigure();
  return RequestEnd::Computed;
}

}  // namespace orvandel::ui
