// The controls of the profile windows: the header with the section's reach data and the two
// final depths, the section table on the left, the figure in the middle, the profile table on
// the right, the flood plain below the section table, the navigator and the buttons. Places are
// those of the river window; the canal window moves every control left and, but the message
// label, up.
#include <string>

#include "ui/profile_window/profile_window.h"
#include "ui/profile_window/profile_window_texts.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {

using namespace profile_window;

namespace {

using common::Rgb;

constexpr common::Color kOrange = Rgb(255, 224, 192);  // section, reach, flood plain, abscissas
constexpr common::Color kPink = Rgb(255, 192, 255);    // profile types
constexpr common::Color kCyan = Rgb(192, 255, 255);    // water levels
constexpr common::Color kGreen = Rgb(192, 255, 192);   // velocities
constexpr common::Color kYellow = Rgb(255, 255, 192);  // section number and start depth
constexpr common::Color kRed = Rgb(255, 0, 0);
constexpr common::Color kNavy = Rgb(0, 0, 128);
constexpr common::Color kDarkRed = Rgb(128, 0, 0);

constexpr int kBoxHeight = 285;
constexpr int kRowStep = 360;
constexpr int kHeadingHeight = 435;

// Header: three rows of label and box pairs right of the help text.
constexpr int kHeaderTop = 120;
constexpr int kPairLeft[] = {6600, 8520, 10440};
constexpr int kPairLabelWidth = 1095;
constexpr int kPairBoxWidth = 735;
constexpr common::Geometry HeaderLabel(int column, int row) {
  return {kPairLeft[column], kHeaderTop + row * kRowStep, kPairLabelWidth - 60, kBoxHeight};
}
constexpr common::Geometry HeaderBox(int column, int row) {
  return {kPairLeft[column] + kPairLabelWidth - 15, kHeaderTop + row * kRowStep, kPairBoxWidth,
          kBoxHeight};
}

// Section table: elevation and width of rows 1 to 15 from the bed up.
constexpr int kSectionTop = 2160;
constexpr int kElevationLeft = 240;
constexpr int kElevationWidth = 735;
constexpr int kWidthLeft = 1080;
constexpr int kWidthWidth = 615;

// Profile table: row number, abscissa, type, level and velocity of sections 1 to 15.
constexpr int kProfileTop = 1560;
constexpr int kRowNumberLeft = 8160;
constexpr int kAbscissaLeft = 8520;
constexpr int kTypeLeft = 9240;
constexpr int kLevelLeft = 9960;
constexpr int kVelocityLeft = 10680;
constexpr int kProfileWidth = 675;

// Row i of the section table: Text(2i - 1) and Text(2i), columns "zi" and "ti".
void AddSectionRow(ControlTable& table, int i) {
  const int top = kSectionTop + (i - 1) * kRowStep;
  const std::string row = std::to_string(i);
  table.push_back(InputRow("Text" + std::to_string(2 * i - 1),
                           {kElevationLeft, top, kElevationWidth, kBoxHeight}, kOrange, "z" + row,
                           {"Cota Zi", "m"})
                      .InTable(BoxTable::CrossSection, i));
  table.push_back(InputRow("Text" + std::to_string(2 * i),
                           {kWidthLeft, top, kWidthWidth, kBoxHeight}, kOrange, "t" + row,
                           {"Ancho Ti", "m"})
                      .InTable(BoxTable::CrossSection, i));
}

// Row i of the profile table: its number in Label(2 + i), the abscissa in Text(29 + 2i), the
// type in Text(30 + 2i), the level in Text(62 + i) and the velocity in Text(77 + i).
void AddProfileRow(ControlTable& table, int i) {
  const int top = kProfileTop + (i - 1) * kRowStep;
  const std::string row = std::to_string(i);
  // Row 10's number carries its blank behind it.
  const std::string number = i < 10 ? " " + row : (i == 10 ? row + " " : row);
  table.push_back(
      TextRow("Label" + std::to_string(2 + i), {kRowNumberLeft, top, 315, kBoxHeight}, number));
  table.push_back(InputRow("Text" + std::to_string(29 + 2 * i),
                           {kAbscissaLeft, top, kProfileWidth, kBoxHeight}, kOrange,
                           "Abscisa" + row, {"Abscisa", "m"})
                      .InTable(BoxTable::Reach, i));
  table.push_back(
      ResultRow("Text" + std::to_string(30 + 2 * i), {kTypeLeft, top, kProfileWidth, kBoxHeight},
                kPink, "Tipo" + row,
                {.meaning = "Tipo de perfil aguas arriba", .marks = {"M1", "M2", "S1", "S2"}})
          .InTable(BoxTable::Reach, i));
  table.push_back(ResultRow("Text" + std::to_string(62 + i),
                            {kLevelLeft, top, kProfileWidth, kBoxHeight}, kCyan, "Za" + row,
                            {"Cota del agua", "m"})
                      .InTable(BoxTable::Reach, i, "en"));
  table.push_back(ResultRow("Text" + std::to_string(77 + i),
                            {kVelocityLeft, top, kProfileWidth, kBoxHeight}, kGreen, "V" + row,
                            {"Velocidad media", "m/s"})
                      .InTable(BoxTable::Reach, i, "en"));
}

ControlTable Build(const ProfileVariant& variant) {
  const std::string slope(variant.slopeColumn);
  ControlTable t = {
      // Header, first row: section number, help text, number of sections, discharge.
      TextRow("Label28", {240, kHeaderTop, 735, kHeadingHeight}, std::string(kSectionNumberCaption))
          .Colored(kYellow, common::kBlack),
      InputRow("Text62", {1080, kHeaderTop, 615, kBoxHeight}, kYellow, "SecId",
               {"Número de la sección de esta fila"}),
      TextRow("Label25", {1920, kHeaderTop, 4575, variant.helpHeight}, "", kRed).Bold(),
      TextRow("Label22", HeaderLabel(0, 0), std::string(kSectionsCaption)),
      InputRow("Text61", HeaderBox(0, 0), kOrange, "No# secciones",
               {"Número de secciones del tramo"}),
      TextRow("Label23", HeaderLabel(1, 0), std::string(kDischargeCaption)),
      InputRow("Text95", HeaderBox(1, 0), kOrange, "Caudal", {"Caudal de la sección", "m³/s"}),
      // Second and third rows: roughness, slope, the final depths and the start depth.
      TextRow("Label20", HeaderLabel(0, 1), std::string(kRoughnessCaption)),
      InputRow("Text93", HeaderBox(0, 1), kOrange, "Rugosidad",
               {"Rugosidad de Manning n", "s/m^(1/3)"}),
      TextRow("Label33", HeaderLabel(1, 1), std::string(kNormalDepthCaption)),
      ResultRow("Text99", HeaderBox(1, 1), kOrange, "", {"Profundidad normal de la sección", "m"}),
      TextRow("Label32", HeaderLabel(2, 1), "").Colored(kYellow, common::kBlack),
      InputRow("Text98", HeaderBox(2, 1), kYellow, "",
               {"Profundidad inicial del perfil en la última sección", "m"}),
      TextRow("Label21", HeaderLabel(0, 2), std::string(kSlopeCaption)),
      InputRow("Text94", HeaderBox(0, 2), kOrange, slope, {"Pendiente del fondo", "m/m"}),
      TextRow("Label34", HeaderLabel(1, 2), std::string(kCriticalDepthCaption)),
      ResultRow("Text100", HeaderBox(1, 2), kOrange, "",
                {"Profundidad crítica de la sección", "m"}),
      MessageRow("Label31", {2040, 1320, 4215, 375}, kNavy).Bold(),
      // Section table and figure.
      TextRow("Label24", {kElevationLeft, 1680, kElevationWidth, kHeadingHeight},
              std::string(kBedHeading)),
      TextRow("Label19", {kWidthLeft, 1680, kWidthWidth, kHeadingHeight},
              std::string(kWidthHeading)),
  };
  for (int i = 1; i <= sectionTableRows; ++i) AddSectionRow(t, i);
  t.push_back(PictureRow("Picture1", {1800, 1800, 6135, 5415}));

  // Profile table.
  const int headingTop = kProfileTop - kHeadingHeight - 15;
  t.push_back(TextRow("Label18", {kAbscissaLeft, headingTop, kProfileWidth, kHeadingHeight},
                      std::string(kAbscissaHeading)));
  t.push_back(TextRow("Label2", {kTypeLeft, headingTop, kProfileWidth, kHeadingHeight},
                      std::string(kTypeHeading)));
  t.push_back(TextRow("Label27", {kLevelLeft, headingTop, kProfileWidth, kHeadingHeight},
                      std::string(kLevelHeading)));
  t.push_back(TextRow("Label1", {kVelocityLeft, headingTop, kProfileWidth, kHeadingHeight},
                      std::string(kVelocityHeading)));
  for (int i = 1; i <= profileTableSections; ++i) AddProfileRow(t, i);
  t.push_back(PictureRow("Picture2", {7680, 7200, 855, 975}));

  // Flood plain below the section table.
  const int floodTop = kSectionTop + 15 * kRowStep;
  // The flood-plain caption says why a section table was refused in its place.
  t.push_back(RunMessageRow("Label26", {240, floodTop, 1695, kBoxHeight}, kDarkRed,
                            std::string(kFloodPlainCaption))
                  .Bold());
  t.push_back(
      TextRow("Label29", {2040, floodTop, 615, kBoxHeight}, std::string(kFloodWidthCaption)));
  t.push_back(InputRow("Text96", {2700, floodTop, 735, kBoxHeight}, kOrange, "Ancho Zi",
                       {"Ancho total B de la zona inundable", "m"}));
  t.push_back(
      TextRow("Label30", {3600, floodTop, 855, kBoxHeight}, std::string(kFloodRoughnessCaption)));
  t.push_back(InputRow("Text97", {4500, floodTop, 735, kBoxHeight}, kOrange, "Rugosidad Zi",
                       {"Rugosidad de Manning n de la zona inundable", "s/m^(1/3)"}));

  // Navigator and buttons.
  t.push_back(NavigatorRow("Data1", {8760, 7080, 2625, 375}));
  t.push_back(ButtonRow("Command2", {8760, 7560, 735, 375}, std::string(kPrepareCaption)));
  t.push_back(ButtonRow("Command1", {9600, 7560, 855, 375}, std::string(kProfileCaption)));
  t.push_back(ButtonRow("Command3", {10560, 7560, 825, 375}, std::string(kExitCaption)));

  // The message label moves left with the rest but keeps its height.
  for (ControlRow& row : t) {
    row.place.left -= variant.shiftLeft;
    if (row.name != "Label31") row.place.top -= variant.shiftUp;
  }
  t.window = {0, 0, 12480, 8520};
  return t;
}

}  // namespace

const ProfileVariant& Form2Variant() {
  static const ProfileVariant variant{kForm2Title,
                                      kForm2Title,
                                      &Form2HelpText,
                                      855,
                                      kForm2Sheet,
                                      kForm2Navigator,
                                      kForm2SlopeColumn,
                                      0,
                                      0};
  return variant;
}

const ProfileVariant& Form4Variant() {
  static const ProfileVariant variant{kForm4Title, kForm4Title,     &Form4HelpText,    1335,
                                      kForm4Sheet, kForm4Navigator, kForm4SlopeColumn, 240,
                                      120};
  return variant;
}

const ControlTable& ProfileLayout(const ProfileVariant& variant) {
  static const ControlTable form2 = Build(Form2Variant());
  static const ControlTable form4 = Build(Form4Variant());
  return variant.name == Form4Variant().name ? form4 : form2;
}

}  // namespace orvandel::ui
