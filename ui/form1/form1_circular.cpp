// The uniform-flow window in its circular mode: a part-full conduit of diameter D, its normal
// depth for a discharge or its discharge at a depth, the full-pipe and maximum discharges, the
// ratios to the full pipe and the critical depth. These requests empty nothing beforehand.
#include "common/numbers/number.h"
#include "ui/form1/form1.h"
#include "ui/form1/form1_texts.h"

namespace orvandel::ui {

using namespace form1;

// Circular "Yn?" and "Q ?": the request alone, the mode's captions staying as they are.
void Form1::Command6_Click() {
  if (Inert("Command6")) return;
  RequestPipeDepth();
}

void Form1::Command7_Click() {
  if (Inert("Command7")) return;
  RequestPipeDischarge();
}

// The normal depth for the discharge in Text8.
RequestOutcome Form1::RequestPipeDepth() {
  return Request([this] {
    figure_.reset();
    if (!ReadPipe()) return RequestEnd::Refused;
    Lbl("Label17").SetCaption(DepthRequestHint());
    Q_ = common::ReadNumber(Box("Text8").Text());
    Maximo();
    if (Q_ == 0.0) return Refuse(kNoDischarge);
    if (Q_ < 0.0) return Refuse(kNegativeDischarge);
    if (Q_ > full_.maxDischarge) return Refuse(kAboveMaximum);
    return Circular();
  });
}

// The discharge carried at the depth in Text9.
RequestOutcome Form1::RequestPipeDischarge() {
  return Request([this] {
    figure_.reset();
    Lbl("Label17").SetCaption(CircularDischargeHint());
    if (!ReadPipe()) return RequestEnd::Refused;
    yn_ = common::ReadNumber(Box("Text9").Text());
    if (yn_ == 0.0) return Refuse(kNoDepth);
    if (yn_ < 0.0) return Refuse(kNegativeDepth);
    if (yn_ == D_) {
      // A notice, not a refusal: the full pipe is computed.
      ShowMessage(kFullPipe);
      workingDepth_ = yn_;
      return Clleno();
    }
    if (yn_ > D_) return Refuse(kDepthAboveDiameter);
    Maximo();
    workingDepth_ = yn_;
    pipeSection_ = prismatic::Geometria(PipeData(), full_.fullDischarge, workingDepth_);
    ShowFixed("Text8", pipeSection_.discharge, "0.000");
    Q_ = pipeSection_.discharge;
    return Final();
  });
}

// Roughness, slope and diameter, each refused when missing or negative.
bool Form1::ReadPipe() {
  return ReadPipeEntry("Text1", n_, kNoRoughness, kNegativeRoughness) &&
         ReadPipeEntry("Text2", S_, kNoPipeSlope, kNegativeSlope) &&
         ReadPipeEntry("Text3", D_, kNoDiameter, kNegativeDiameter);
}

bool Form1::ReadPipeEntry(std::string_view box, double& value, std::string_view missing,
                          std::string_view negative) {
  value = common::ReadNumber(Box(box).Text());
  if (value == 0.0) {
    Refuse(missing);
    return false;
  }
  if (value < 0.0) {
    Refuse(negative);
    return false;
  }
  return true;
}

// Full-pipe and maximum discharges into Text4 and Text5.
void Form1::Maximo() {
  full_ = prismatic::Maximo(PipeData());
  pipeSection_ = full_.atMaximum;
  workingDepth_ = full_.atMaximum.y;
  SetPipeCaptions();
  ShowFixed("Text4", full_.fullDischarge, "0.000");
  ShowFixed("Text5", full_.maxDischarge, "0.000");
}

// The captions of the boxes that show the full-pipe figures and the ratios to them.
void Form1::SetPipeCaptions() {
  Lbl("Label4").SetCaption(kBankfullCapacity);
  Lbl("Label5").SetCaption(kMaxDischarge);
  Lbl("Label14").SetCaption(kDischargeRatio);
  Lbl("Label6").SetCaption(kDepthRatio);
  Lbl("Label7").SetCaption(kVelocityRatio);
}

RequestEnd Form1::Circular() {
  ShowMessage("");
  const prismatic::DepthSearch search = prismatic::Circular(PipeData(), full_, Q_);
  if (search.status != prismatic::Status::Ok) return ShowNoConvergence();
  workingDepth_ = search.workingDepth;
  pipeSection_ = search.section;
  return Final();
}

// Part-full results at the depth the search stands at, with the area and top width of the
// section last evaluated.
RequestEnd Form1::Final() {
  const double y = workingDepth_;
  const double V = Q_ / pipeSection_.A;
  Fr_ = prismatic::PipeFroude(Q_, pipeSection_);
  ShowFixed("Text14", Q_ / full_.fullDischarge, "0.00");
  ShowFixed("Text9", y, "0.00");
  Picture().Show(kLowPipeFigure);
  if (y > 0.3 * D_) Picture().Show(kMiddlePipeFigure);
  if (y > 0.5 * D_) Picture().Show(kHighPipeFigure);
  ShowFixed("Text6", y / D_, "0.00");
  ShowFixed("Text7", V / full_.fullVelocity, "0.00");
  ShowFixed("Text11", V, "0.00");
  ShowFixed("Text10", pipeSection_.T, "0.00");
  ShowFixed("Text26", Fr_, "0.000");
  KeepPipeFigure(y);
  return Criticac();
}

// The pipe flowing full: the discharge is the full one and every ratio is 1.
RequestEnd Form1::Clleno() {
  const prismatic::FullPipe full = prismatic::Clleno(PipeData());
  full_.fullDischarge = full.fullDischarge;
  full_.fullVelocity = full.fullVelocity;
  Q_ = full.fullDischarge;
  Lbl("Label14").SetCaption(kDischargeRatio);
  Lbl("Label6").SetCaption(kDepthRatio);
  Lbl("Label7").SetCaption(kVelocityRatio);
  Lbl("Label4").SetCaption(kBankfullCapacity);
  ShowFixed("Text8", Q_, "0.000");
  Box("Text10").SetText(kNoWidth);
  ShowFixed("Text11", full.fullVelocity, "0.00");
  Fr_ = 0.0;
  Box("Text26").SetText("");
  ShowFixed("Text4", Q_, "0.00");
  for (const char* box : {"Text14", "Text6", "Text7"}) Box(box).SetText(kFullRatio);
  KeepPipeFigure(D_);
  return Criticac();
}

// Critical depth into Text12 and critical velocity into Text13, marching from the depth and
// Froude number the last result left.
RequestEnd Form1::Criticac() {
  const prismatic::CriticalMarch r =
      prismatic::Criticac(PipeData(), full_.fullDischarge, Q_, workingDepth_, Fr_);
  SetPipeCaptions();
  if (r.status != prismatic::Status::Ok) return ShowNoConvergence();
  if (r.marchedUp) {
    ShowFixed("Text12", r.upDepth, "0.00");
    ShowFixed("Text13", r.upVc, "0.00");
  }
  workingDepth_ = r.workingDepth;
  Fr_ = r.Fr;
  ShowFixed("Text12", r.workingDepth, "0.00");
  ShowFixed("Text13", r.Vc, "0.00");
  if (figure_) figure_->yc = r.workingDepth;
  return RequestEnd::Computed;
}

}  // namespace orvandel::ui
