// Overflow requests of the natural-channel window: the section becomes a composite of the main
// channel and a flood plain of width B and roughness nf, and the window shows the split of the
// flow between the two.
#include "common/number.h"
#include "ui/form5.h"
#include "ui/form5_texts.h"

namespace orvandel::ui {

using namespace form5;

// Announces the overflow, shows the composite section's figure and asks for the flood plain;
// false, with the reason in the message label, when B or nf are missing, negative or too narrow.
bool Form5::StartOverflow(std::string_view figure) {
  ShowMessage(kOverflowMessage);
  Lbl("Label20").SetCaption("B");
  Lbl("Label21").SetCaption("n");
  Picture("Picture1").Show(figure);
  floodPlain_.width = common::ReadNumber(Box("Text33").Text());
  floodPlain_.roughness = common::ReadNumber(Box("Text34").Text());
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
  Show("Text57", overflow_.T);
  Results().sectionDepth = overflow_.y;
  Show("Text59", overflow_.V);
  Show("Text55", overflow_.y);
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
  const natural::OverflowResult& r = overflow_;
  const bool withoutPlain = r.floodPlainCase == natural::FloodPlainCase::WithoutFloodPlain;
  Results().sectionWaterElevation = r.waterElevation;
  Show("Text53", r.waterElevation);
  Show("Text54", r.waterElevation);
  Show("Text36", r.waterElevation);
  Show("Text56", r.y);
  Show("Text37", r.overflowHeight);
  if (withoutPlain) {
    Box("Text37").SetText(kNoFloodPlainMark);
    Picture("Picture1").Show(kNoFloodPlainFigure);
  }
  Show("Text52", r.mainDischarge);
  Show("Text35", r.floodDischarge);
  Show("Text60", r.mainVelocity);
  Show("Text39", r.floodVelocity);
  Show("Text58", r.composite.Tm);
  Show("Text38", r.floodTopWidth);
  if (withoutPlain) Box("Text36").SetText(kNoFloodPlainMark);
  Box("Text63").SetText(kNoFroudeMark);

  if (r.wholeCritical.status == natural::Status::Ok) {
    Show("Text61", r.wholeCritical.yc);
  } else {
    Box("Text61").SetText(kCriticalAboveMark);
  }
  Show("Text64", r.mainFroude);
  Results().sectionCriticalDepth = r.mainCritical.yc;
  Show("Text62", r.mainCritical.yc);
  KeepOverflowFigure();
}

}  // namespace orvandel::ui
