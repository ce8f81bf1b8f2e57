// The controls of the natural-channel window: the section table on the left of the result
// columns, the result columns of the whole section, the main channel and the flood plain, the
// navigator and the buttons below them.
#include <string>

#include "core/natural/natural_section.h"
#include "ui/form5/form5.h"
#include "ui/form5/form5_texts.h"

namespace orvandel::ui {

using namespace form5;

namespace {

using common::Rgb;

constexpr common::Color kTableOrange = Rgb(255, 224, 192);   // section table
constexpr common::Color kInputMagenta = Rgb(255, 192, 255);  // n, So, B, nf
constexpr common::Color kBankfullRed = Rgb(255, 192, 192);   // Z1, Zn, Tn, h, Q lleno
constexpr common::Color kFlowGreen = Rgb(192, 255, 192);     // flow results
constexpr common::Color kRed = Rgb(255, 0, 0);
constexpr common::Color kWhite = common::kWhite;

constexpr int kBoxHeight = 285;
constexpr int kRowStep = 360;

// Section table: row 1 at the top, each further row one step lower.
constexpr int kTableTop = 1560;
constexpr int kRowNumberLeft = 6600;
constexpr int kElevationLeft = 6960;
constexpr int kElevationWidth = 735;
constexpr int kWidthLeft = 7800;
constexpr int kWidthWidth = 615;

// Result columns: symbol labels, then whole section, main channel and flood plain; the row of
// each quantity one step below the last.
constexpr int kSymbolLeft = 8640;
constexpr int kSymbolWidth = 705;
constexpr int kSectionLeft = 9360;
constexpr int kMainLeft = 10200;
constexpr int kFloodLeft = 11040;
constexpr int kColumnWidth = 780;
constexpr int kHeadingTop = 735;

constexpr int RowTop(int row) {
  return 1200 + row * kRowStep;
}
constexpr common::Geometry Symbol(int row) {
  return {kSymbolLeft, RowTop(row), kSymbolWidth, kBoxHeight};
}
constexpr common::Geometry Cell(int left, int row) {
  return {left, RowTop(row), kColumnWidth, kBoxHeight};
}
constexpr common::Geometry Heading(int left) {
  return {left, kHeadingTop, kColumnWidth, 435};
}

// Row k of the section table, 1 to 15 from the bed upwards: its number, its elevation in
// Text(2k-1) and its width in Text(2k).
void AddSectionTableRow(ControlTable& table, int k) {
  const int top = kTableTop + (k - 1) * kRowStep;
  const std::string row = std::to_string(k);
  table.push_back(
      TextRow("Label" + std::to_string(4 + k), {kRowNumberLeft, top, 315, kBoxHeight}, row));
  table.push_back(InputRow("Text" + std::to_string(2 * k - 1),
                           {kElevationLeft, top, kElevationWidth, kBoxHeight}, kTableOrange,
                           "z" + row, {"Cota Zi", "m"})
                      .InTable(BoxTable::CrossSection, k));
  table.push_back(InputRow("Text" + std::to_string(2 * k),
                           {kWidthLeft, top, kWidthWidth, kBoxHeight}, kTableOrange, "t" + row,
                           {"Ancho Ti", "m"})
                      .InTable(BoxTable::CrossSection, k));
}

ControlTable Build() {
  ControlTable t = {
      PictureRow("Picture2", {0, 960, 855, 975}),
      TextRow("Label25", {1200, 600, 5055, 1215}, "", kRed),
      PictureRow("Picture1", {0, 2160, 6135, 5415}),
      MessageRow("Label26", {9360, 0, 2175, 375}, kRed, std::string(kIdleMessage)),

      TextRow("Label1", {6600, 120, 1215, kBoxHeight}, std::string(kSectionsCaption)),
      InputRow("Text42", {7920, 120, 615, kBoxHeight}, kWhite, "No#secciones",
               {"Número de secciones del tramo"}),
      TextRow("Label2", {6960, 540, 855, 435}, std::string(kSectionNumberCaption)),
      InputRow("Text40", {7920, 600, 615, kBoxHeight}, kWhite, "SecId",
               {"Número de la sección, de 0 a 50"}),

      TextRow("Label3", {kElevationLeft, 1080, kElevationWidth, 435},
              std::string(kElevationHeading)),
      TextRow("Label4", {kWidthLeft, 1080, kWidthWidth, 435}, std::string(kWidthHeading)),
  };
  for (int k = 1; k <= natural::maxRows; ++k) AddSectionTableRow(t, k);

  const ControlTable results = {
      TextRow("Label22", Heading(kSectionLeft), std::string(kSectionHeading)),
      TextRow("Label23", Heading(kMainLeft), std::string(kMainHeading)),
      TextRow("Label24", Heading(kFloodLeft), std::string(kFloodHeading)),

      TextRow("Label27", Symbol(0), "     n"),
      InputRow("Text31", Cell(kSectionLeft, 0), kInputMagenta, "Rugosidad",
               {"Rugosidad de Manning n del cauce", "s/m^(1/3)"}),
      InputRow("Text33", Cell(kFloodLeft, 0), kInputMagenta, "ancho zi",
               {"Ancho B de la zona inundable", "m"}),
      TextRow("Label28", Symbol(1), "    So"),
      InputRow("Text32", Cell(kSectionLeft, 1), kInputMagenta, "So",
               {"Pendiente del fondo", "m/m"}),
      InputRow("Text34", Cell(kFloodLeft, 1), kInputMagenta, "rugosidad zi",
               {"Rugosidad de Manning n de la zona inundable", "s/m^(1/3)"}),
      TextRow("Label29", Symbol(2), "    Z1"),
      InputRow("Text41", Cell(kSectionLeft, 2), kBankfullRed, "Zfondo", {"Cota del fondo Z1", "m"}),
      TextRow("Label30", Symbol(3), "    Zn"),
      ResultRow("Text43", Cell(kSectionLeft, 3), kBankfullRed, "Zdesborde",
                {"Cota de desborde Zn", "m"}),
      TextRow("Label31", Symbol(4), "    Tn"),
      ResultRow("Text45", Cell(kSectionLeft, 4), kBankfullRed, "T lleno",
                {"Ancho a cauce lleno Tn", "m"}),
      TextRow("Label32", Symbol(5), "     h"),
      ResultRow("Text47", Cell(kSectionLeft, 5), kBankfullRed, "Altura",
                {"Altura a cauce lleno h", "m"}),
      TextRow("Label33", Symbol(6), "Q lleno"),
      ResultRow("Text49", Cell(kSectionLeft, 6), kBankfullRed, "Q lleno",
                {"Caudal a cauce lleno", "m³/s"}),

      TextRow("Label34", Symbol(7), "     Q"),
      InputAndResultRow("Text51", Cell(kSectionLeft, 7), kFlowGreen, "Caudal",
                        {"Caudal del cauce", "m³/s"}),
      ResultRow("Text52", Cell(kMainLeft, 7), kFlowGreen, "caudal cp",
                {"Caudal del canal principal", "m³/s"}),
      ResultRow("Text35", Cell(kFloodLeft, 7), kFlowGreen, "caudal lli",
                {"Caudal de la zona inundable", "m³/s"}),
      TextRow("Label35", Symbol(8), "    Za"),
      ResultRow("Text53", Cell(kSectionLeft, 8), kFlowGreen, "Zagua", {"Cota del agua", "m"}),
      ResultRow("Text54", Cell(kMainLeft, 8), kFlowGreen, "",
                {"Cota del agua en el canal principal", "m"}),
      ResultRow("Text36", Cell(kFloodLeft, 8), kFlowGreen, "",
                {"Cota del agua en la zona inundable", "m"}),
      TextRow("Label36", Symbol(9), "     Y"),
      InputAndResultRow("Text55", Cell(kSectionLeft, 9), kFlowGreen, "Profundidad",
                        {"Profundidad normal del cauce", "m"}),
      ResultRow("Text56", Cell(kMainLeft, 9), kFlowGreen, "",
                {"Profundidad del canal principal", "m"}),
      ResultRow("Text37", Cell(kFloodLeft, 9), kFlowGreen, "prof lli",
                {"Profundidad en la zona inundable", "m"}),
      TextRow("Label37", Symbol(10), "     T"),
      ResultRow("Text57", Cell(kSectionLeft, 10), kFlowGreen, "Ancho",
                {"Ancho superficial del cauce", "m"}),
      ResultRow("Text58", Cell(kMainLeft, 10), kFlowGreen, "ancho cp",
                {"Ancho superficial del canal principal", "m"}),
      ResultRow("Text38", Cell(kFloodLeft, 10), kFlowGreen, "",
                {"Ancho superficial de la zona inundable", "m"}),
      TextRow("Label38", Symbol(11), "V, m/s"),
      ResultRow("Text59", Cell(kSectionLeft, 11), kFlowGreen, "Velocidad",
                {"Velocidad media del cauce", "m/s"}),
      ResultRow("Text60", Cell(kMainLeft, 11), kFlowGreen, "velocidad cp",
                {"Velocidad media del canal principal", "m/s"}),
      ResultRow("Text39", Cell(kFloodLeft, 11), kFlowGreen, "velocidad lli",
                {"Velocidad media de la zona inundable", "m/s"}),
      TextRow("Label39", Symbol(12), "    Yc"),
      ResultRow("Text61", Cell(kSectionLeft, 12), kFlowGreen, "Ycritica",
                {"Profundidad crítica del cauce", "m"}),
      ResultRow("Text62", Cell(kMainLeft, 12), kFlowGreen, "Yc cp",
                {"Profundidad crítica del canal principal", "m"}),
      TextRow("Label40", Symbol(13), "    Fr"),
      ResultRow("Text63", Cell(kSectionLeft, 13), kFlowGreen, "Froude",
                {"Número de Froude del cauce", "adimensional"}),
      ResultRow("Text64", Cell(kMainLeft, 13), kFlowGreen, "Fr cp",
                {"Número de Froude del canal principal", "adimensional"}),

      // The labels of the flood-plain inputs stand beside their boxes and read "B" and "n" only
      // while the water overflows.
      TextRow("Label20", {kFloodLeft - 315, RowTop(0), 255, kBoxHeight}),
      TextRow("Label21", {kFloodLeft - 315, RowTop(1), 255, kBoxHeight}),

      NavigatorRow("Data1", {9240, 6480, 2535, 375}),
      ButtonRow("Command1", {9240, 6960, 570, 375}),
      ButtonRow("Command2", {9840, 6960, 615, 375}),
      ButtonRow("Command3", {10560, 6960, 735, 375}, std::string(kExitCaption)),
  };
  t.insert(t.end(), results.begin(), results.end());
  t.window = {0, 0, 12000, 8010};
  return t;
}

}  // namespace

const ControlTable& Form5Layout() {
  static const ControlTable table = Build();
  return table;
}

}  // namespace orvandel::ui
