// In-bank requests of the natural-channel window: discharge at a depth, normal depth for a
// discharge, their critical depth, and the hydraulic figures shown with either.
#include "core/natural/critical_depth.h"
#include "core/natural/uniform_flow.h"
#include "ui/form5/form5.h"
#include "ui/form5/form5_texts.h"
#include "ui/natural/natural_display.h"

namespace orvandel::ui {

using namespace form5;

// Discharge carried at the section's depth; shown in "Q".
bool Form5::ShowDischargeAtDepth() {
  const natural::DischargeAtDepthResult r =
      natural::DischargeAtDepth(Section(), Results().sectionDepth);
  if (r.status != natural::Status::Ok) {
    ShowMessage(SectionMessage(r.status));
    return false;
  }
  flowArea_ = r.A;
  Results().sectionTopWidth = r.T;
  Results().sectionDischarge = r.Q;
  Show("Text51", r.Q);
  return true;
}

// Normal depth of the section's discharge; shown in "Y".
bool Form5::ShowDepthForDischarge() {
  const natural::DepthForDischargeResult r =
      natural::DepthForDischarge(Section(), Results().sectionDischarge);
  if (r.status != natural::Status::Ok) {
    ShowMessage(SectionMessage(r.status));
    return false;
  }
  flowArea_ = r.A;
  Results().sectionTopWidth = r.T;
  Results().sectionDepth = r.y;
  Show("Text55", r.y);
  return true;
}

// Critical depth of criticalDischarge_. When the flow stays supercritical with the section full
// there is no critical depth inside it: the section keeps its earlier value and "Yc>h" is shown.
bool Form5::Critica() {
  const natural::CriticalResult r = natural::Critica(Section(), criticalDischarge_);
  criticalAboveSection_ = r.status == natural::Status::NoCriticalDepthInSection;
  if (r.status == natural::Status::Ok) {
    Results().sectionCriticalDepth = r.yc;
  } else if (!criticalAboveSection_) {
    ShowMessage(SectionMessage(r.status));
    return false;
  }
  return true;
}

// Critical depth, water-surface elevation, top width, mean velocity and Froude number.
void Form5::Resultados() {
  SectionResults& results = Results();
  const natural::FlowFigures figures =
      natural::InBankFigures(Section(), results.sectionDepth, results.sectionDischarge, flowArea_,
                             results.sectionTopWidth);
  ShowInBankResults(*this, !criticalAboveSection_, results.sectionCriticalDepth, figures,
                    results.sectionTopWidth);
  if (figures.status != natural::Status::Ok) {
    ShowMessage(SectionMessage(figures.status));
    return;
  }
  results.sectionWaterElevation = figures.waterElevation;
  KeepNaturalFigure();
}

}  // namespace orvandel::ui
