// The uniform-flow window when the water leaves the banks of a prismatic channel: the depth
// above the banks for a discharge, the discharge for such a depth, and the three result columns
// of the composite section.
#include <string>

#include "common/numbers/number.h"
#include "ui/form1/form1.h"
#include "ui/form1/form1_texts.h"

namespace orvandel::ui {

using namespace form1;

prismatic::FloodPlain Form1::Plain() const {
  prismatic::FloodPlain plain;
  plain.bankfull = bankfull_;
  plain.n = n_;
  plain.S = S_;
  plain.floodWidth = floodWidth_;
  plain.floodRoughness = floodRoughness_;
  return plain;
}

// The strip beside the main channel needs a width and a roughness, and must reach beyond the
// bank-full top width: a narrower one would have no area, or a negative one, to carry water.
bool Form1::FloodPlainReady() {
  if (floodWidth_ == 0.0 || floodRoughness_ == 0.0) {
    Refuse(kNoFloodPlain);
    return false;
  }
  const double Tb = bankfull_.bankfullTopWidth;
  if (floodWidth_ <= Tb) {
    Refuse(std::string(kNarrowFloodPlain) + common::FormatFixed(Tb, "0.00") + " m");
    return false;
  }
  return true;
}

// Normal depth above the banks for the discharge Q, by the 0.0025 m march of the composite
// discharge.
RequestEnd Form1::Qdesbord() {
  composite_ = {};
  composite_.compositeDischarge = bankfull_.bankfullCapacity;
  if (!FloodPlainReady()) return RequestEnd::Refused;
  const prismatic::OverbankResult r = prismatic::Qdesbord(Plain(), Q_);
  if (r.status != prismatic::Status::Ok) return ShowNoConvergence();
  composite_ = r.flow;
  yn_ = h_ + composite_.overDepth;
  return Qdesbord3();
}

// Discharge of the composite section at a typed depth above the banks.
RequestEnd Form1::OverbankDischarge() {
  composite_.overDepth = yn_ - h_;
  if (!FloodPlainReady()) return RequestEnd::Refused;
  composite_ = prismatic::Qdesbord2(Plain(), composite_.overDepth);
  Q_ = composite_.compositeDischarge;
  ShowFixed("Text8", Q_, "0.000");
  return Qdesbord3();
}

// Fills the three columns for discharge Q at depth yn. The whole section's Froude box shows
// only whether the flow is supercritical; when the whole discharge is supercritical through
// the bank-full section its critical depth lies above the banks and is not computed.
RequestEnd Form1::Qdesbord3() {
  Lbl("Label18").SetCaption(kSectionHead);
  Lbl("Label19").SetCaption(kMainHead);
  Lbl("Label20").SetCaption(kFloodHead);
  ShowMessage(kOverflow);
  Picture().Show(kTrapezoidFloodFigure);
  if (B_ == 0.0) Picture().Show(kTriangleFloodFigure);
  if (z_ == 0.0) Picture().Show(kRectangleFloodFigure);

  const double d = composite_.overDepth;
  ShowFixed("Text9", yn_, "0.00");
  ShowFixed("Text16", yn_, "0.00");
  ShowFixed("Text20", d, "0.00");

  const prismatic::CompositeColumns c = prismatic::SplitComposite(Plain(), composite_, Q_);
  composite_.mainDischarge = c.mainDischarge;
  ShowFixed("Text15", c.mainDischarge, "0.000");
  ShowFixed("Text19", c.floodDischarge, "0.000");
  ShowFixed("Text6", floodWidth_, "0.00");
  ShowFixed("Text7", floodRoughness_, "0.000");
  ShowFixed("Text11", c.sectionVelocity, "0.00");
  ShowFixed("Text18", c.mainVelocity, "0.00");
  ShowFixed("Text22", c.floodVelocity, "0.00");
  ShowFixed("Text10", c.sectionTopWidth, "0.00");
  ShowFixed("Text17", c.mainTopWidth, "0.00");
  ShowFixed("Text21", c.floodTopWidth, "0.00");
  ShowFixed("Text27", c.mainFroude, "0.000");

  const prismatic::CriticalResult main = prismatic::Critica(Section(), c.mainDischarge);
  if (main.status != prismatic::Status::Ok) return ShowNoConvergence();
  // The main channel's critical velocity stands beside its critical depth in column 2; column 1
  // shows a critical velocity only when it is the whole section's, so it stays empty when the
  // whole discharge is supercritical at bank-full.
  ShowFixed("Text23", main.yc, "0.00");
  ShowFixed("Text24", main.Vc, "0.00");

  if (c.bankfullFroude > 1.0) {
    Box("Text12").SetText(kCriticalAboveBanks);
    KeepChannelFigure(std::nullopt);
    return RequestEnd::Computed;
  }
  const prismatic::CriticalResult whole = prismatic::Critica(Section(), Q_);
  if (whole.status != prismatic::Status::Ok) return ShowNoConvergence();
  ShowFixed("Text13", whole.Vc, "0.00");
  ShowFixed("Text12", whole.yc, "0.00");
  Box("Text26").SetText(kSupercritical);
  if (whole.yc < yn_) Box("Text26").SetText(kSubcritical);
  KeepChannelFigure(whole.yc);
  return RequestEnd::Computed;
}

}  // namespace orvandel::ui
