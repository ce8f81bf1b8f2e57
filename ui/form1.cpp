#include "ui/form1.h"

#include <cmath>
#include <string>

#include "common/number.h"
#include "ui/form1_texts.h"

namespace orvandel::ui {

using namespace form1;

namespace {

using common::Rgb;

constexpr common::Color kFormBack = Rgb(255, 224, 192);
constexpr common::Color kBoxGreen = Rgb(192, 255, 192);
constexpr common::Color kDarkRed = Rgb(192, 0, 0);
constexpr common::Color kRed = Rgb(255, 0, 0);
constexpr common::Color kMagenta = Rgb(192, 0, 192);

constexpr double kTitleFontSize = 9.75;

// Entry columns: a label and its box on each row.
constexpr int kEntryRowTops[] = {5400, 5880, 6360, 6840, 7320};
constexpr int kLeftLabelLeft = 480;
constexpr int kLeftBoxLeft = 1560;
constexpr int kRightLabelLeft = 2880;
constexpr int kRightBoxLeft = 3960;
constexpr int kEntryLabelWidth = 855;
constexpr int kEntryLabelHeight = 255;

// Result grid: row labels, then the whole channel, the main channel and the flood plain.
constexpr int kGridTop = 4320;
constexpr int kGridRowStep = 480;
constexpr int kRowLabelLeft = 6480;
constexpr int kColumnLefts[] = {7680, 8880, 10080};
constexpr int kCellWidth = 975;
constexpr int kCellHeight = 375;

}  // namespace

Form1::Form1() : Form("Form1", std::string(kFormCaption)) {
  back = kFormBack;
  geometry = {0, 0, 11400, 8400};
  BuildControls();
}

common::TextBox& Form1::Box(std::string_view name) const {
  return Named<common::TextBox>(name);
}
common::Label& Form1::Lbl(std::string_view name) const {
  return Named<common::Label>(name);
}
common::CommandButton& Form1::Button(std::string_view name) const {
  return Named<common::CommandButton>(name);
}
common::PictureBox& Form1::Picture() const {
  return Named<common::PictureBox>("Picture1");
}

// Magnitudes no channel can have (a side slope of 1e200, a roughness of 1e-200) can carry a
// result past the range of the numbers; such a box is left empty rather than showing "Inf".
void Form1::ShowFixed(std::string_view box, double value, std::string_view pattern) {
  if (!std::isfinite(value)) {
    resultOutOfRange_ = true;
    Box(box).SetText("");
    return;
  }
  Box(box).SetText(common::FormatFixed(value, pattern));
}

void Form1::Request(void (Form1::*handler)()) {
  resultOutOfRange_ = false;
  (this->*handler)();
  if (resultOutOfRange_) figure_.reset();
  if (resultOutOfRange_ && !Ended()) ShowMessage(kOutOfRange);
}

void Form1::ShowNoConvergence() {
  ShowMessage(kNoConvergence);
}

void Form1::BuildControls() {
  AddLabel("Label23")
      .Place(6000, 240, 4935, 255)
      .Colors(common::kWhite, kDarkRed)
      .Font(true, kTitleFontSize);
  Lbl("Label23").SetCaption(kTitle);
  AddPicture("Picture1").Place(480, 600, 4335, 4215).Colors(common::kWhite, common::kBlack);
  AddLabel("Label17").Place(6000, 720, 4815, 1095).Colors(common::kWhite, kDarkRed).Font(true);

  struct ButtonPlace {
    const char* name;
    void (Form1::*handler)();
    int left, top, width;
  };
  const ButtonPlace buttons[] = {
      {"Command1", &Form1::Command1_Click, 6000, 1920, 1455},
      {"Command2", &Form1::Command2_Click, 7800, 1920, 1455},
      {"Command3", &Form1::Command3_Click, 9600, 1920, 1215},
      {"Command4", &Form1::Command4_Click, 6000, 2400, 735},
      {"Command5", &Form1::Command5_Click, 6720, 2400, 735},
      {"Command6", &Form1::Command6_Click, 7800, 2400, 735},
      {"Command7", &Form1::Command7_Click, 8520, 2400, 735},
  };
  for (const ButtonPlace& b : buttons) {
    AddButton(b.name, [this, handler = b.handler] { Request(handler); })
        .Place(b.left, b.top, b.width, 495)
        .Colors(common::kButtonFace, common::kBlack);
  }
  Button("Command1").SetCaption(kTrapezoidal);
  Button("Command2").SetCaption(kCircularType);
  Button("Command3").SetCaption(kExit);

  AddLabel("Label21").Place(6000, 3000, 3375, 615).Colors(common::kWhite, kRed).Font(true);
  ShowMessage(kChooseType);
  for (int column = 0; column < 3; ++column) {
    AddLabel("Label" + std::to_string(18 + column))
        .Place(kColumnLefts[column], 3840, kCellWidth, kCellHeight)
        .Colors(common::kWhite, common::kBlack)
        .Font(true);
  }
  BuildEntryColumns();
  BuildResultGrid();
}

void Form1::BuildEntryColumns() {
  AddLabel("Label15").Place(480, 4920, 1935, 375).Colors(common::kWhite, kRed).Font(true);
  AddLabel("Label16").Place(2880, 4920, 1935, 375).Colors(common::kWhite, kRed).Font(true);
  for (int row = 0; row < 5; ++row) {
    const std::string number = std::to_string(row + 1);
    const int labelHeight = row == 4 ? 375 : kEntryLabelHeight;
    AddLabel("Label" + number)
        .Place(kLeftLabelLeft, kEntryRowTops[row], kEntryLabelWidth, labelHeight)
        .Colors(common::kWhite, common::kBlack);
    AddTextBox("Text" + number)
        .Place(kLeftBoxLeft, kEntryRowTops[row], kCellWidth, kCellHeight)
        .Colors(kBoxGreen, common::kBlack);
  }
  Lbl("Label1").SetCaption(kRoughness);
  Lbl("Label2").SetCaption(kSlope);

  const char* rightRows[][2] = {{"Label14", "Text14"}, {"Label6", "Text6"}, {"Label7", "Text7"}};
  for (int row = 0; row < 3; ++row) {
    AddLabel(rightRows[row][0])
        .Place(kRightLabelLeft, kEntryRowTops[row], kEntryLabelWidth, kEntryLabelHeight)
        .Colors(common::kWhite, row == 0 ? kMagenta : common::kBlack);
    AddTextBox(rightRows[row][1])
        .Place(kRightBoxLeft, kEntryRowTops[row], kCellWidth, kCellHeight)
        .Colors(kBoxGreen, common::kBlack);
  }
}

// One row per quantity; the boxes of a row belong to the whole channel, the main channel and
// the flood plain, the last two absent ("") where the row has none.
void Form1::BuildResultGrid() {
  struct Row {
    const char* label;
    std::string_view caption;
    const char* boxes[3];
  };
  const Row rows[] = {
      {"Label8", kDischargeRow, {"Text8", "Text15", "Text19"}},
      {"Label9", kDepthRow, {"Text9", "Text16", "Text20"}},
      {"Label11", kVelocityRow, {"Text11", "Text18", "Text22"}},
      {"Label10", kWidthRow, {"Text10", "Text17", "Text21"}},
      {"Label12", kCriticalDepthRow, {"Text12", "Text23", ""}},
      {"Label13", kCriticalVelocityRow, {"Text13", "Text24", ""}},
      {"Label24", kFroudeRow, {"Text26", "Text27", ""}},
  };
  int top = kGridTop;
  for (const Row& row : rows) {
    common::Label& label = AddLabel(row.label);
    label.Place(kRowLabelLeft, top, kCellWidth, kCellHeight).Colors(common::kWhite, common::kBlack);
    label.SetCaption(row.caption);
    for (int column = 0; column < 3; ++column) {
      const std::string_view name = row.boxes[column];
      if (name.empty()) continue;
      const int height = name == "Text27" ? 405 : kCellHeight;
      AddTextBox(std::string(name))
          .Place(kColumnLefts[column], top, kCellWidth, height)
          .Colors(kBoxGreen, common::kBlack);
    }
    top += kGridRowStep;
  }
  Lbl("Label24").Colors(common::kWindowBackground, common::kWindowText);
}

// Prismatic type: the main channel in the left column, the flood plain in the right one.
void Form1::Command1_Click() {
  if (Button("Command1").Caption().empty()) return;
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
  if (Button("Command2").Caption().empty()) return;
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

// Prismatic "Yn?": the normal depth for the discharge in Text8.
void Form1::Command4_Click() {
  if (Button("Command4").Caption().empty()) return;
  Inicial2();
  Datos();
  if (RefuseNegativeEntries()) return;
  if (B_ + z_ == 0.0) {
    ShowMessage(kNoSection);
    return;
  }
  Lbl("Label17").SetCaption(DepthRequestHint());
  if (h_ > 0.0) ShowBankfull();
  Q_ = common::ReadNumber(Box("Text8").Text());
  if (h_ == 0.0) {
    Box("Text5").SetText(kUnlimited);
    // An unlimited channel never overflows.
    bankfull_.bankfullCapacity = Q_ + 1.0;
  }
  if (Q_ < 0.0) {
    ShowMessage(kNegativeDischarge);
    return;
  }
  if (Q_ != 0.0) Trapecio();
}

// Prismatic "Q ?": the discharge carried at the depth in Text9.
void Form1::Command5_Click() {
  if (Button("Command5").Caption().empty()) return;
  Lbl("Label17").SetCaption(PrismaticDischargeHint());
  Inicial2();
  Datos();
  if (RefuseNegativeEntries()) return;
  if (B_ + z_ == 0.0) {
    ShowMessage(kNoSection);
    return;
  }
  if (RefuseMissingFlowData()) return;
  if (h_ == 0.0) Box("Text5").SetText(kUnlimited);
  if (h_ > 0.0) ShowBankfull();
  yn_ = common::ReadNumber(Box("Text9").Text());
  if (yn_ == 0.0) return;
  if (yn_ < 0.0) {
    ShowMessage(kNegativeDepth);
    return;
  }
  if (yn_ <= h_ || h_ == 0.0) {
    // The depth the user typed stays in Text9 as typed.
    const prismatic::DischargeResult r = prismatic::Normal2(Section(), n_, S_, yn_);
    Q_ = r.Q;
    ShowFixed("Text11", r.V, "0.00");
    ShowFixed("Text10", r.T, "0.00");
    ShowFixed("Text26", r.Fr, "0.000");
    ShowFixed("Text8", Q_, "0.000");
    if (ShowCritica(Q_)) KeepChannelFigure(criticalDepth_);
    return;
  }
  OverbankDischarge();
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
  Button("Command6").SetCaption("");
  Button("Command7").SetCaption("");
  n_ = common::ReadNumber(Box("Text1").Text());
  S_ = common::ReadNumber(Box("Text2").Text());
  B_ = common::ReadNumber(Box("Text3").Text());
  z_ = common::ReadNumber(Box("Text4").Text());
  Button("Command1").SetCaption(kTrapezoidal);
  Picture().Show(kTrapezoidFigure);
  if (B_ == 0.0) {
    Picture().Show(kTriangleFigure);
    Button("Command1").SetCaption(kTriangular);
  }
  if (z_ == 0.0) {
    Picture().Show(kRectangleFigure);
    Button("Command1").SetCaption(kRectangular);
  }
  h_ = common::ReadNumber(Box("Text5").Text());
  floodWidth_ = common::ReadNumber(Box("Text6").Text());
  floodRoughness_ = common::ReadNumber(Box("Text7").Text());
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
      ShowMessage(entry.message);
      return true;
    }
  }
  return false;
}

// Manning's equation needs a roughness and a downhill slope.
bool Form1::RefuseMissingFlowData() {
  if (n_ == 0.0) {
    ShowMessage(kNoRoughness);
    return true;
  }
  if (S_ <= 0.0) {
    ShowMessage(kNoPrismaticSlope);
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

// The computing half of the prismatic "Yn?": in-bank flow fills column 1, a discharge above
// the bank-full capacity goes to the flood plain.
void Form1::Trapecio() {
  if (RefuseMissingFlowData()) return;
  if (Q_ > bankfull_.bankfullCapacity) {
    Qdesbord();
    return;
  }
  if (!ShowCritica(Q_)) return;
  const prismatic::NormalResult r = prismatic::Normal(Section(), n_, S_, Q_);
  if (r.status != prismatic::Status::Ok) {
    ShowNoConvergence();
    return;
  }
  yn_ = r.yn;
  ShowFixed("Text9", r.yn, "0.00");
  ShowFixed("Text10", r.T, "0.00");
  ShowFixed("Text26", r.Fr, "0.000");
  ShowFixed("Text11", r.V, "0.00");
  if (h_ == 0.0) Box("Text14").SetText("");
  KeepChannelFigure(criticalDepth_);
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

}  // namespace orvandel::ui
