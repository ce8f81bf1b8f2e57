// The controls of the uniform-flow window: title, figure and instructions on top, the section-type
// and action buttons, the message label, the two entry columns below the figure and the result
// grid of the whole channel, the main channel and the flood plain on the right. The entry boxes
// hold the prismatic data; in circular mode the boxes after the diameter show the pipe's results.
#include <cctype>
#include <string>

#include "ui/form1/form1.h"
#include "ui/form1/form1_texts.h"

namespace orvandel::ui {

using namespace form1;

namespace {

using common::Rgb;

constexpr common::Color kBoxGreen = Rgb(192, 255, 192);
constexpr common::Color kDarkRed = Rgb(192, 0, 0);
constexpr common::Color kRed = Rgb(255, 0, 0);
constexpr common::Color kMagenta = Rgb(192, 0, 192);

constexpr double kTitleFontSize = 9.75;

// Buttons: the section types on one row, the four action buttons below them.
constexpr int kButtonHeight = 495;
constexpr common::Geometry TypeButton(int left, int width) {
  return {left, 1920, width, kButtonHeight};
}
constexpr common::Geometry ActionButton(int left) {
  return {left, 2400, 735, kButtonHeight};
}

// Entry columns: a label and its box on each row.
constexpr int kEntryRowTops[] = {5400, 5880, 6360, 6840, 7320};
constexpr int kLeftLabelLeft = 480;
constexpr int kLeftBoxLeft = 1560;
constexpr int kRightLabelLeft = 2880;
constexpr int kRightBoxLeft = 3960;
constexpr int kEntryLabelWidth = 855;
constexpr int kEntryLabelHeight = 255;

// Result grid: row labels, then the whole channel, the main channel and the flood plain.
constexpr int kRowLabelLeft = 6480;
constexpr int kColumnLefts[] = {7680, 8880, 10080};
constexpr int kCellWidth = 975;
constexpr int kCellHeight = 375;

constexpr common::Geometry EntryLabel(int left, int row, int height = kEntryLabelHeight) {
  return {left, kEntryRowTops[row], kEntryLabelWidth, height};
}
constexpr common::Geometry EntryBox(int left, int row) {
  return {left, kEntryRowTops[row], kCellWidth, kCellHeight};
}
constexpr int GridTop(int row) {
  return 4320 + row * 480;
}
constexpr common::Geometry RowLabel(int row) {
  return {kRowLabelLeft, GridTop(row), kCellWidth, kCellHeight};
}
constexpr common::Geometry Cell(int column, int row, int height = kCellHeight) {
  return {kColumnLefts[column], GridTop(row), kCellWidth, height};
}

ControlRow Button(std::string name, common::Geometry place, std::string_view caption = "") {
  return ButtonRow(std::move(name), place, std::string(caption))
      .Colored(common::kButtonFace, common::kBlack);
}
ControlRow Input(std::string name, common::Geometry place, Quantity quantity) {
  return InputRow(std::move(name), place, kBoxGreen, "", std::move(quantity));
}
ControlRow Result(std::string name, common::Geometry place, Quantity quantity) {
  return ResultRow(std::move(name), place, kBoxGreen, "", std::move(quantity));
}
ControlRow Heading(std::string name, common::Geometry place, common::Color fore) {
  return TextRow(std::move(name), place, "", fore).Bold();
}

ControlTable Build() {
  ControlTable t = {
      TextRow("Label23", {6000, 240, 4935, 255}, std::string(kTitle), kDarkRed)
          .Bold(kTitleFontSize),
      PictureRow("Picture1", {480, 600, 4335, 4215}),
      Heading("Label17", {6000, 720, 4815, 1095}, kDarkRed),

      Button("Command1", TypeButton(6000, 1455), kTrapezoidal),
      Button("Command2", TypeButton(7800, 1455), kCircularType),
      Button("Command3", TypeButton(9600, 1215), kExit),
      Button("Command4", ActionButton(6000)),
      Button("Command5", ActionButton(6720)),
      Button("Command6", ActionButton(7800)),
      Button("Command7", ActionButton(8520)),

      MessageRow("Label21", {6000, 3000, 3375, 615}, kRed, std::string(kChooseType)).Bold(),
      Heading("Label18", Cell(0, -1), common::kBlack),
      Heading("Label19", Cell(1, -1), common::kBlack),
      Heading("Label20", Cell(2, -1), common::kBlack),

      Heading("Label15", {480, 4920, 1935, 375}, kRed),
      Heading("Label16", {2880, 4920, 1935, 375}, kRed),
      TextRow("Label1", EntryLabel(kLeftLabelLeft, 0), std::string(kRoughness)),
      Input("Text1", EntryBox(kLeftBoxLeft, 0), {"Rugosidad de Manning n", "s/m^(1/3)"}),
      TextRow("Label2", EntryLabel(kLeftLabelLeft, 1), std::string(kSlope)),
      Input("Text2", EntryBox(kLeftBoxLeft, 1), {"Pendiente del fondo", "m/m"}),
      TextRow("Label3", EntryLabel(kLeftLabelLeft, 2)),
      Input("Text3", EntryBox(kLeftBoxLeft, 2), {"Base del canal", "m"})
          .InOtherMode({"diámetro", "m"}),
      TextRow("Label4", EntryLabel(kLeftLabelLeft, 3)),
      Input("Text4", EntryBox(kLeftBoxLeft, 3),
            {"Talud z (horizontal por unidad vertical)", "adimensional"})
          .InOtherMode({"caudal a tubo lleno", "m³/s"}),
      TextRow("Label5", EntryLabel(kLeftLabelLeft, 4, 375)),
      Input("Text5", EntryBox(kLeftBoxLeft, 4), {"Altura de las orillas (opcional)", "m"})
          .InOtherMode({"caudal máximo", "m³/s"}),
      TextRow("Label14", EntryLabel(kRightLabelLeft, 0), "", kMagenta),
      Result("Text14", EntryBox(kRightBoxLeft, 0), {"Caudal a cauce lleno", "m³/s"})
          .InOtherMode({"Q/Qlleno", "adimensional"}),
      TextRow("Label6", EntryLabel(kRightLabelLeft, 1)),
      Input("Text6", EntryBox(kRightBoxLeft, 1), {"Ancho de la zona inundable", "m"})
          .InOtherMode({"Yn/D", "adimensional"}),
      TextRow("Label7", EntryLabel(kRightLabelLeft, 2)),
      Input("Text7", EntryBox(kRightBoxLeft, 2),
            {"Rugosidad de Manning n de la zona inundable", "s/m^(1/3)"})
          .InOtherMode({"Vn/Vlleno", "adimensional"}),

      TextRow("Label8", RowLabel(0), std::string(kDischargeRow)),
      InputAndResultRow("Text8", Cell(0, 0), kBoxGreen, "", {"Caudal Q", "m³/s"}),
      Result("Text15", Cell(1, 0), {"Caudal del canal principal", "m³/s"}),
      Result("Text19", Cell(2, 0), {"Caudal de la planicie inundable", "m³/s"}),
      TextRow("Label9", RowLabel(1), std::string(kDepthRow)),
      InputAndResultRow("Text9", Cell(0, 1), kBoxGreen, "", {"Profundidad normal Yn", "m"}),
      Result("Text16", Cell(1, 1), {"Profundidad del canal principal", "m"}),
      Result("Text20", Cell(2, 1), {"Profundidad en la planicie inundable", "m"}),
      TextRow("Label11", RowLabel(2), std::string(kVelocityRow)),
      Result("Text11", Cell(0, 2), {"Velocidad normal Vn", "m/s"}),
      Result("Text18", Cell(1, 2), {"Velocidad del canal principal", "m/s"}),
      Result("Text22", Cell(2, 2), {"Velocidad de la planicie inundable", "m/s"}),
      TextRow("Label10", RowLabel(3), std::string(kWidthRow)),
      Result("Text10", Cell(0, 3), {"Ancho superficial T", "m"}),
      Result("Text17", Cell(1, 3), {"Ancho superficial del canal principal", "m"}),
      Result("Text21", Cell(2, 3), {"Ancho superficial de la planicie inundable", "m"}),
      TextRow("Label12", RowLabel(4), std::string(kCriticalDepthRow)),
      Result("Text12", Cell(0, 4), {"Profundidad crítica Yc", "m"}),
      Result("Text23", Cell(1, 4), {"Profundidad crítica del canal principal", "m"}),
      TextRow("Label13", RowLabel(5), std::string(kCriticalVelocityRow)),
      Result("Text13", Cell(0, 5), {"Velocidad crítica Vc", "m/s"}),
      Result("Text24", Cell(1, 5), {"Velocidad crítica del canal principal", "m/s"}),
      TextRow("Label24", RowLabel(6), std::string(kFroudeRow))
          .Colored(common::kWindowBackground, common::kWindowText),
      Result("Text26", Cell(0, 6), {"Número de Froude", "adimensional"}),
      Result("Text27", Cell(1, 6, 405), {"Número de Froude del canal principal", "adimensional"}),
  };
  t.window = {0, 0, 11400, 8400};
  return t;
}

}  // namespace

const ControlTable& Form1Layout() {
  static const ControlTable table = Build();
  return table;
}

// An entry box that holds a pipe's quantity in circular mode tells both in its tooltip: "channel
// quantity; en el conducto circular, pipe quantity". The circular mode is on while its own "Yn?"
// button has a caption; there the box shows the pipe's quantity, capitalised, and all of them
// but the diameter are results.
std::string Form1::Tooltip(const ControlRow& row) const {
  std::string text = QuantityText(row);
  if (row.otherMode) text += std::string(kPipeModeLink) + QuantityText(*row.otherMode, row);
  return text;
}

ControlRow Form1::RowNow(const ControlRow& row) const {
  if (!row.otherMode || Button("Command6").Caption().empty()) return row;
  ControlRow now = row;
  now.quantity = *row.otherMode;
  now.otherMode.reset();
  std::string& meaning = now.quantity.meaning;
  if (!meaning.empty()) meaning.front() = static_cast<char>(std::toupper(meaning.front()));
  if (row.name != "Text3") now.role = Role::Result;
  return now;
}

}  // namespace orvandel::ui
