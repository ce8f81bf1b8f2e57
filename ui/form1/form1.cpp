#include "ui/form1/form1.h"

#include <string>

#include "common/numbers/number.h"
#include "ui/form1/form1_texts.h"

namespace orvandel::ui {

using namespace form1;

Form1::Form1() : WindowBase("Form1", std::string(kFormCaption), Form1Layout()) {
  back = common::Rgb(255, 224, 192);
  BuildControls({{"Command1", [this] { Command1_Click(); }},
                 {"Command2", [this] { Command2_Click(); }},
                 {"Command3", [this] { Command3_Click(); }},
                 {"Command4", [this] { Command4_Click(); }},
                 {"Command5", [this] { Command5_Click(); }},
                 {"Command6", [this] { Command6_Click(); }},
                 {"Command7", [this] { Command7_Click(); }}});
}

RequestEnd Form1::ShowNoConvergence() {
  return Refuse(kNoConvergence);
}

// Prismatic type: the main channel in the left column, the flood plain in the right one.
void Form1::Command1_Click() {
  if (Inert("Command1")) return;
  Button("Command1").SetCaption(kTrapezoidal);
  Button("Command2").SetCaption(kToCircular);
  Button("Command6").SetCaption("");
  Button("Command7").SetCaption("");
  Inicial1();
  Inicial2();
  Picture().Show(kTrapezoidFigure);
  Lbl("Label17").SetCaption(PrismaticHint());
  Lbl("Label3").SetCaption(kBase);
  Lbl("Label4").SetCaption(kSideSlope);
  Lbl("Label5").SetCaption(kHeight);
  Lbl("Label6").SetCaption(kFloodWidth);
  Lbl("Label7").SetCaption(kRoughness);
  Lbl("Label14").SetCaption("");
  Box("Text14").SetText("");
  Lbl("Label15").SetCaption(kMainChannelHead);
  Lbl("Label16").SetCaption(kFloodZoneHead);
  Button("Command4").SetCaption(kDepthButton);
  Button("Command5").SetCaption(kDischargeButton);
}

// Circular type: roughness, slope and diameter; the rest of the entry columns show results.
void Form1::Command2_Click() {
  if (Inert("Command2")) return;
  Button("Command2").SetCaption(kCircularType);
  Inicial1();
  Inicial2();
  Box("Text14").SetText("");
  Button("Command1").SetCaption(kToPrismatic);
  Picture().Show(kLowPipeFigure);
  Lbl("Label17").SetCaption(CircularHint());
  Button("Command4").SetCaption("");
  Button("Command5").SetCaption("");
  Button("Command6").SetCaption(kDepthButton);
  Button("Command7").SetCaption(kDischargeButton);
  Lbl("Label3").SetCaption(kDiameter);
  for (const char* label :
       {"Label4", "Label5", "Label6", "Label7", "Label14", "Label15", "Label16"})
    Lbl(label).SetCaption("");
}

// "Salir": the program ends at once; nothing is saved or asked.
void Form1::Command3_Click() {
  End();
}

// Prismatic "Yn?" and "Q ?": the request, then the section type in Command1's caption and the
// circular buttons disarmed.
void Form1::Command4_Click() {
  if (Inert("Command4")) return;
  RequestNormalDepth();
  ShowShapeCaptions();
}

void Form1::Command5_Click() {
  if (Inert("Command5")) return;
  RequestDischarge();
  ShowShapeCaptions();
}

// The normal depth for the discharge in Text8.
RequestOutcome Form1::RequestNormalDepth() {
  return Request([this] {
    Inicial2();
    Datos();
    if (RefuseNegativeEntries()) return RequestEnd::Refused;
    if (B_ + z_ == 0.0) return Refuse(kNoSection);
    Lbl("Label17").SetCaption(DepthRequestHint());
    if (h_ > 0.0) ShowBankfull();
    Q_ = common::ReadNumber(Box("Text8").Text());
    if (h_ == 0.0) {
      ShowUnlimitedHeight();
      // An unlimited channel never overflows.
      bankfull_.bankfullCapacity = Q_ + 1.0;
    }
    if (Q_ < 0.0) return Refuse(kNegativeDischarge);
    if (Q_ == 0.0) return RequestEnd::Silent;
    return Trapecio();
  });
}

// The discharge carried at the depth in Text9.
RequestOutcome Form1::RequestDischarge() {
  return Request([this] {
    Lbl("Label17").SetCaption(PrismaticDischargeHint());
    Inicial2();
    Datos();
    if (RefuseNegativeEntries()) return RequestEnd::Refused;
    if (B_ + z_ == 0.0) return Refuse(kNoSection);
    if (RefuseMissingFlowData()) return RequestEnd::Refused;
    if (h_ == 0.0) ShowUnlimitedHeight();
    if (h_ > 0.0) ShowBankfull();
    yn_ = common::ReadNumber(Box("Text9").Text());
    if (yn_ == 0.0) return RequestEnd::Silent;
    if (yn_ < 0.0) return Refuse(kNegativeDepth);
    if (yn_ <= h_ || h_ == 0.0) {
      // The depth the user typed stays in Text9 as typed.
      const prismatic::DischargeResult r = prismatic::Normal2(Section(), n_, S_, yn_);
      Q_ = r.Q;
      ShowFixed("Text11", r.V, "0.00");
      ShowFixed("Text10", r.T, "0.00");
      ShowFixed("Text26", r.Fr, "0.000");
      ShowFixed("Text8", Q_, "0.000");
      if (!ShowCritica(Q_)) return RequestEnd::Refused;
      KeepChannelFigure(criticalDepth_);
      return RequestEnd::Computed;
    }
    return OverbankDischarge();
  });
}

void Form1::Inicial1() {
  for (int k = 1; k <= 9; ++k) Box("Text" + std::to_string(k)).SetText("");
}

// Empties the results and the message label; Text8, Text9 and Text14 keep their texts.
void Form1::Inicial2() {
  figure_.reset();
  for (const char* box : {"Text10", "Text11", "Text12", "Text13"}) Box(box).SetText("");
  for (int k = 15; k <= 24; ++k) Box("Text" + std::to_string(k)).SetText("");
  Box("Text26").SetText("");
  Box("Text27").SetText("");
  for (const char* label : {"Label18", "Label19", "Label20", "Label21"}) Lbl(label).SetCaption("");
}

// Reads the prismatic entries and shows the shape they make: B = 0 a triangle, z = 0 a
// rectangle (both 0 end as the rectangle, just before the section check refuses them).
void Form1::Datos() {
  n_ = common::ReadNumber(Box("Text1").Text());
  S_ = common::ReadNumber(Box("Text2").Text());
  B_ = common::ReadNumber(Box("Text3").Text());
  z_ = common::ReadNumber(Box("Text4").Text());
  Picture().Show(kTrapezoidFigure);
  if (B_ == 0.0) Picture().Show(kTriangleFigure);
  if (z_ == 0.0) Picture().Show(kRectangleFigure);
  h_ = common::ReadNumber(Box("Text5").Text());
  floodWidth_ = common::ReadNumber(Box("Text6").Text());
  floodRoughness_ = common::ReadNumber(Box("Text7").Text());
}

// Command1 names the shape Datos read, and the circular buttons stay disarmed in the prismatic
// mode.
void Form1::ShowShapeCaptions() {
  Button("Command6").SetCaption("");
  Button("Command7").SetCaption("");
  Button("Command1").SetCaption(kTrapezoidal);
  if (B_ == 0.0) Button("Command1").SetCaption(kTriangular);
  if (z_ == 0.0) Button("Command1").SetCaption(kRectangular);
}

// No channel has a negative width, side slope, height or roughness; such an entry ends the
// request before anything is computed from it. A negative slope is "no slope" and is refused
// by the slope check itself.
bool Form1::RefuseNegativeEntries() {
  const struct {
    double value;
    std::string_view message;
  } entries[] = {
      {B_, kNegativeBase},
      {z_, kNegativeSideSlope},
      {n_, kNegativeRoughness},
      {h_, kNegativeHeight},
      {floodWidth_, kNegativeFloodWidth},
      {floodRoughness_, kNegativeFloodRoughness},
  };
  for (const auto& entry : entries) {
    if (entry.value < 0.0) {
      Refuse(entry.message);
      return true;
    }
  }
  return false;
}

// Manning's equation needs a roughness and a downhill slope.
bool Form1::RefuseMissingFlowData() {
  if (n_ == 0.0) {
    Refuse(kNoRoughness);
    return true;
  }
  if (S_ <= 0.0) {
    Refuse(kNoPrismaticSlope);
    return true;
  }
  return false;
}

// The bank-full capacity beside "Q lleno". Manning's equation needs a roughness and a
// downhill slope; without them the box stays empty and the request's own checks report it.
void Form1::ShowBankfull() {
  Lbl("Label14").SetCaption(kBankfullCapacity);
  if (n_ <= 0.0 || S_ <= 0.0) {
    Box("Text14").SetText("");
    return;
  }
  bankfull_ = prismatic::Lleno(Section(), n_, S_, h_);
  ShowFixed("Text14", bankfull_.bankfullCapacity, "0.000");
}

// A channel without banks: "Sin límite" for its height, and no bank-full capacity, so that the
// capacity of banks given before does not stay beside it.
void Form1::ShowUnlimitedHeight() {
  Box("Text5").SetText(kUnlimited);
  Box("Text14").SetText("");
}

// The computing half of the prismatic "Yn?": in-bank flow fills column 1, a discharge above
// the bank-full capacity goes to the flood plain.
RequestEnd Form1::Trapecio() {
  if (RefuseMissingFlowData()) return RequestEnd::Refused;
  if (Q_ > bankfull_.bankfullCapacity) return Qdesbord();
  if (!ShowCritica(Q_)) return RequestEnd::Refused;
  const prismatic::NormalResult r = prismatic::Normal(Section(), n_, S_, Q_);
  if (r.status != prismatic::Status::Ok) return ShowNoConvergence();
  yn_ = r.yn;
  ShowFixed("Text9", r.yn, "0.00");
  ShowFixed("Text10", r.T, "0.00");
  ShowFixed("Text26", r.Fr, "0.000");
  ShowFixed("Text11", r.V, "0.00");
  if (h_ == 0.0) Box("Text14").SetText("");
  KeepChannelFigure(criticalDepth_);
  return RequestEnd::Computed;
}

// Critical velocity into Text13 and critical depth into Text12 for a discharge.
bool Form1::ShowCritica(double discharge) {
  const prismatic::CriticalResult r = prismatic::Critica(Section(), discharge);
  if (r.status != prismatic::Status::Ok) {
    ShowNoConvergence();
    return false;
  }
  ShowFixed("Text13", r.Vc, "0.00");
  ShowFixed("Text12", r.yc, "0.00");
  criticalDepth_ = r.yc;
  return true;
}

std::string Form1::InertReason(std::string_view button) const {
  if (button == "Command4" || button == "Command5") return std::string(kPrismaticButtonInert);
  if (button == "Command6" || button == "Command7") return std::string(kCircularButtonInert);
  return WindowBase::InertReason(button);
}

}  // namespace orvandel::ui
