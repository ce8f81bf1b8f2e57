#include "ui/form5.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/number.h"
#include "store/binding.h"
#include "ui/form5_texts.h"

namespace orvandel::ui {

using namespace form5;

namespace {

using common::Rgb;

constexpr common::Color kTableOrange = Rgb(255, 224, 192);   // section table
constexpr common::Color kInputMagenta = Rgb(255, 192, 255);  // n, So, B, nf
constexpr common::Color kBankfullRed = Rgb(255, 192, 192);   // Z1, Zn, Tn, h, Q lleno
constexpr common::Color kFlowGreen = Rgb(192, 255, 192);     // flow results
constexpr common::Color kRed = Rgb(255, 0, 0);

constexpr int kBoxHeight = 285;
constexpr int kRowStep = 360;

// Section table: row 1 at the top, each further row one step lower.
constexpr int kTableTop = 1560;
constexpr int kRowNumberLeft = 6600;
constexpr int kElevationLeft = 6960;
constexpr int kElevationWidth = 735;
constexpr int kWidthLeft = 7800;
constexpr int kWidthWidth = 615;

// Result columns: symbol labels, then whole section, main channel and flood plain.
constexpr int kResultsTop = 1200;
constexpr int kSymbolLeft = 8640;
constexpr int kSymbolWidth = 705;
constexpr int kSectionLeft = 9360;
constexpr int kMainLeft = 10200;
constexpr int kFloodLeft = 11040;
constexpr int kColumnWidth = 780;

}  // namespace

Form5::Form5(std::filesystem::path dataDir)
    : Form("Form5", std::string(kFormCaption)), dataDir_(std::move(dataDir)) {
  geometry = {0, 0, 12000, 8010};
  BuildControls();
  BindColumns();
}

Form5::~Form5() = default;

// Labels without a role of their own get the free numbers around Label20, Label21, Label25 and
// Label26, in the order they are laid out.
std::string Form5::NextLabelName() {
  ++lastLabelNumber_;
  while (lastLabelNumber_ == 20 || lastLabelNumber_ == 21 || lastLabelNumber_ == 25 ||
         lastLabelNumber_ == 26)
    ++lastLabelNumber_;
  return "Label" + std::to_string(lastLabelNumber_);
}

common::Label& Form5::AddTextLabel(std::string_view caption, int left, int top, int width,
                                   int height) {
  common::Label& label = AddLabel(NextLabelName());
  label.Place(left, top, width, height).Colors(common::kWhite, common::kBlack);
  label.SetCaption(caption);
  return label;
}

void Form5::AddBox(std::string name, int left, int top, int width, common::Color back) {
  AddTextBox(std::move(name)).Place(left, top, width, kBoxHeight).Colors(back, common::kBlack);
}

void Form5::BuildControls() {
  AddPicture("Picture2").Place(0, 960, 855, 975);
  AddLabel("Label25").Place(1200, 600, 5055, 1215).Colors(common::kWhite, kRed);
  AddPicture("Picture1").Place(0, 2160, 6135, 5415);
  AddLabel("Label26").Place(9360, 0, 2175, 375).Colors(common::kWhite, kRed);

  AddTextLabel(kSectionsCaption, 6600, 120, 1215, kBoxHeight);
  AddBox("Text42", 7920, 120, 615, common::kWhite);
  AddTextLabel(kSectionNumberCaption, 6960, 540, 855, 435);
  AddBox("Text40", 7920, 600, 615, common::kWhite);

  BuildSectionTable();
  BuildResultColumns();

  AddNavigator("Data1").Place(9240, 6480, 2535, 375);
  AddButton("Command1", [this] { Command1_Click(); }).Place(9240, 6960, 570, 375);
  AddButton("Command2", [this] { Command2_Click(); }).Place(9840, 6960, 615, 375);
  AddButton("Command3", [this] { Command3_Click(); }).Place(10560, 6960, 735, 375);
  Button("Command3").SetCaption(kExitCaption);
}

// Rows 1 to 15 from the bed upwards: row k's elevation in Text(2k-1), its width in Text(2k).
void Form5::BuildSectionTable() {
  AddTextLabel(kElevationHeading, kElevationLeft, 1080, kElevationWidth, 435);
  AddTextLabel(kWidthHeading, kWidthLeft, 1080, kWidthWidth, 435);
  for (int k = 1; k <= natural::maxRows; ++k) {
    const int top = kTableTop + (k - 1) * kRowStep;
    AddTextLabel(std::to_string(k), kRowNumberLeft, top, 315, kBoxHeight);
    AddBox("Text" + std::to_string(2 * k - 1), kElevationLeft, top, kElevationWidth, kTableOrange);
    AddBox("Text" + std::to_string(2 * k), kWidthLeft, top, kWidthWidth, kTableOrange);
  }
}

// One row per quantity; the boxes of a row are those of the whole section, the main channel and
// the flood plain, any of them absent ("").
void Form5::BuildResultColumns() {
  struct Row {
    std::string_view symbol;
    const char* section;
    const char* main;
    const char* flood;
    common::Color color;
  };
  const Row rows[] = {
      {"     n", "Text31", "", "Text33", kInputMagenta},
      {"    So", "Text32", "", "Text34", kInputMagenta},
      {"    Z1", "Text41", "", "", kBankfullRed},
      {"    Zn", "Text43", "", "", kBankfullRed},
      {"    Tn", "Text45", "", "", kBankfullRed},
      {"     h", "Text47", "", "", kBankfullRed},
      {"Q lleno", "Text49", "", "", kBankfullRed},
      {"     Q", "Text51", "Text52", "Text35", kFlowGreen},
      {"    Za", "Text53", "Text54", "Text36", kFlowGreen},
      {"     Y", "Text55", "Text56", "Text37", kFlowGreen},
      {"     T", "Text57", "Text58", "Text38", kFlowGreen},
      {"V, m/s", "Text59", "Text60", "Text39", kFlowGreen},
      {"    Yc", "Text61", "Text62", "", kFlowGreen},
      {"    Fr", "Text63", "Text64", "", kFlowGreen},
  };
  AddTextLabel(kSectionHeading, kSectionLeft, 735, kColumnWidth, 435);
  AddTextLabel(kMainHeading, kMainLeft, 735, kColumnWidth, 435);
  AddTextLabel(kFloodHeading, kFloodLeft, 735, kColumnWidth, 435);
  int top = kResultsTop;
  for (const Row& row : rows) {
    AddTextLabel(row.symbol, kSymbolLeft, top, kSymbolWidth, kBoxHeight);
    AddBox(row.section, kSectionLeft, top, kColumnWidth, row.color);
    if (*row.main != '\0') AddBox(row.main, kMainLeft, top, kColumnWidth, row.color);
    if (*row.flood != '\0') AddBox(row.flood, kFloodLeft, top, kColumnWidth, row.color);
    top += kRowStep;
  }
  // The labels of the flood-plain inputs stand beside their boxes and read "B" and "n" only
  // while the water overflows.
  AddLabel("Label20")
      .Place(kFloodLeft - 315, kResultsTop, 255, kBoxHeight)
      .Colors(common::kWhite, common::kBlack);
  AddLabel("Label21")
      .Place(kFloodLeft - 315, kResultsTop + kRowStep, 255, kBoxHeight)
      .Colors(common::kWhite, common::kBlack);
}

// One row of the sheet per cross-section: its table, roughness and slope, flood plain, bank-full
// figures and results. The four split boxes of water level, main-channel depth and flood-plain
// width have no column.
void Form5::BindColumns() {
  std::vector<store::BoundColumn> columns = {{"Text40", "SecId"}, {"Text42", "No#secciones"}};
  for (const char* prefix : {"z", "t"}) {
    std::vector<store::BoundColumn> rows =
        store::NumberedColumns(prefix, 1, natural::maxRows, *prefix == 'z' ? 1 : 2, 2);
    columns.insert(columns.end(), rows.begin(), rows.end());
  }
  const store::BoundColumn others[] = {
      {"Text31", "Rugosidad"},  {"Text32", "So"},           {"Text41", "Zfondo"},
      {"Text43", "Zdesborde"},  {"Text45", "T lleno"},      {"Text47", "Altura"},
      {"Text49", "Q lleno"},    {"Text51", "Caudal"},       {"Text52", "caudal cp"},
      {"Text35", "caudal lli"}, {"Text53", "Zagua"},        {"Text55", "Profundidad"},
      {"Text37", "prof lli"},   {"Text57", "Ancho"},        {"Text58", "ancho cp"},
      {"Text59", "Velocidad"},  {"Text60", "velocidad cp"}, {"Text39", "velocidad lli"},
      {"Text61", "Ycritica"},   {"Text62", "Yc cp"},        {"Text63", "Froude"},
      {"Text64", "Fr cp"},      {"Text33", "ancho zi"},     {"Text34", "rugosidad zi"},
  };
  columns.insert(columns.end(), std::begin(others), std::end(others));
  binding_ = std::make_unique<store::FormBinding>(
      *this, dataDir_,
      store::SheetBinding{std::string(kWorkbook), std::string(kSheet),
                          std::string(kNavigatorCaption), std::move(columns)});
}

// The store shows the first row; then the buttons, message, help text and figures of a window
// that has computed nothing yet.
void Form5::Form_Load() {
  binding_->Open();
  Button("Command1").SetCaption(kDischargeCaption);
  Button("Command2").SetCaption(kDepthCaption);
  ShowMessage(kIdleMessage);
  Lbl("Label25").SetCaption(HelpText());
  Picture("Picture1").Show(kInBankFigure);
  Picture("Picture2").Show(kEmblemFigure);
  Lbl("Label20").SetCaption("");
  Lbl("Label21").SetCaption("");
}

// "Q?": the discharge, and the hydraulic figures, of the depth typed in "Y".
void Form5::Command1_Click() {
  if (Button("Command1").Caption().empty()) return;
  if (!Inicio(*this, Lbl("Label26"), sections_, selection_)) return;
  Button("Command2").SetCaption(kArmedCaption);
  Button("Command1").SetCaption(kDischargeDoneCaption);
  ShowMessage(kIdleMessage);

  const double y = common::ReadNumber(Box("Text55").Text());
  if (y < 0.0) {
    ShowMessage(SectionMessage(natural::Status::NonPositiveDepth));
    return;
  }
  Results().sectionDepth = y;
  if (y == 0.0) return;
  if (y > Section().bankfullHeight) {
    Qdesbord2();
    return;
  }
  Picture("Picture1").Show(kInBankFigure);
  if (!ShowDischargeAtDepth()) return;
  criticalDischarge_ = Results().sectionDischarge;
  if (!Critica()) return;
  Resultados();
  FinishLastSection();
}

// "Y?": the normal depth, and the hydraulic figures, of the discharge typed in "Q". The section
// is reloaded even while the button is inert, so its bank-full figures stay current.
void Form5::Command2_Click() {
  if (!Inicio(*this, Lbl("Label26"), sections_, selection_)) return;
  if (Button("Command2").Caption().empty()) return;
  Button("Command1").SetCaption(kArmedCaption);
  Button("Command2").SetCaption(kDepthDoneCaption);
  ShowMessage(kIdleMessage);

  const double q = common::ReadNumber(Box("Text51").Text());
  if (q < 0.0) {
    ShowMessage(SectionMessage(natural::Status::NonPositiveDischarge));
    return;
  }
  Results().sectionDischarge = q;
  if (q == 0.0) return;
  if (q > Section().bankfullCapacity) {
    Qdesbord();
    return;
  }
  Picture("Picture1").Show(kInBankFigure);
  if (!ShowDepthForDischarge()) return;
  criticalDischarge_ = q;
  if (!Critica()) return;
  Resultados();
  FinishLastSection();
}

// "Salir": ends the program; the record store first writes back the row on screen, so that a
// result just computed is not lost.
void Form5::Command3_Click() {
  End();
}

// An in-bank result for the last section of the reach disarms both buttons for as long as the
// window stays open. The section number is compared as read: only the slot is rounded.
void Form5::FinishLastSection() {
  if (selection_.typedNumber >= selection_.sectionCount) {
    Button("Command1").SetCaption("");
    Button("Command2").SetCaption("");
  }
}

common::TextBox& Form5::Box(std::string_view name) const {
  return Named<common::TextBox>(name);
}
common::Label& Form5::Lbl(std::string_view name) const {
  return Named<common::Label>(name);
}
common::CommandButton& Form5::Button(std::string_view name) const {
  return Named<common::CommandButton>(name);
}
common::PictureBox& Form5::Picture(std::string_view name) const {
  return Named<common::PictureBox>(name);
}

void Form5::Show(std::string_view box, double value) {
  Box(box).SetText(common::FormatFixed(value, "0.00"));
}

}  // namespace orvandel::ui
