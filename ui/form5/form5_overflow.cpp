// Overflow requests of the natural-channel window: the section becomes a composite of the main
// channel and a flood plain of width B and roughness nf, and the window shows the split of the
// flow between the two.
#include "ui/form5/form5.h"
#include "ui/form5/form5_texts.h"
#include "ui/natural/natural_display.h"

namespace orvandel::ui {

using namespace form5;

// Announces the overflow, shows the composite section's figure and asks for the flood plain;
// false, with the reason in the message label, when B or nf are missing, negative or too narrow.
bool Form5::StartOverflow(std::string_view figure) {
  AnnounceOverflow(*this, figure);
  floodPlain_ = ReadFloodPlain(*this);
  const natural::Status status = natural::CheckFloodPlain(Section(), floodPlain_);
  if (status != natural::Status::Ok) {
    ShowMessage(SectionMessage(status));
    return false;
  }
  return true;
}

bool Form5::KeepOverflow(const natural::OverflowResult& result) {
  if (result.status != natural::Status::Ok) {
    ShowMessage(SectionMessage(result.status));
    return false;
  }
  overflow_ = result;
  flowArea_ = result.A;
  return true;
}

// Overflow for the discharge typed in "Q": depth, top width and velocity of the composite
// section, then the split.
void Form5::Qdesbord() {
  if (!StartOverflow(kOverflowByDischargeFigure)) return;
  if (!KeepOverflow(
          natural::OverflowForDischarge(Section(), floodPlain_, Results().sectionDischarge)))
    return;
  Results().sectionTopWidth = overflow_.T;
  Results().sectionDepth = overflow_.y;
  ShowOverflowDepth(*this, overflow_);
  Qdesbord3();
}

// Overflow for the depth typed in "Y": discharge, top width and velocity of the composite
// section, then the split.
void Form5::Qdesbord2() {
  if (!StartOverflow(kOverflowByDepthFigure)) return;
  if (!KeepOverflow(natural::OverflowForDepth(Section(), floodPlain_, Results().sectionDepth)))
    return;
  Results().sectionDischarge = overflow_.Q;
  Results().sectionTopWidth = overflow_.T;
  Show("Text59", overflow_.V);
  Show("Text57", overflow_.T);
  Show("Text51", overflow_.Q);
  Qdesbord3();
}

// The split display: water level, depth, discharge, velocity and width of the main channel and
// the flood plain, and the critical depths. The composite section has no single Froude number.
void Form5::Qdesbord3() {
  Results().sectionWaterElevation = overflow_.waterElevation;
  Results().sectionCriticalDepth = overflow_.mainCritical.yc;
  ShowOverflowSplit(*this, overflow_);
  KeepOverflowFigure();
}

}  // namespace orvandel::ui
