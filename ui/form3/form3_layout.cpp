// The controls of the scour-and-profile window, left to right: the section's table, its result
// columns with the two profile inputs below them, and the table of the reach in two blocks, the
// figure, the navigator and the buttons below the second block. Messages of the profile run
// stand top left, those of the section computation top right.
#include <array>
#include <string>

#include "core/natural/natural_section.h"
#include "ui/form3/form3.h"
#include "ui/form3/form3_texts.h"

namespace orvandel::ui {

using namespace form3;

namespace {

using common::Rgb;

constexpr common::Color kInputOrange = Rgb(255, 224, 192);    // section data, abscissas
constexpr common::Color kResultGreen = Rgb(192, 255, 192);    // computed figures
constexpr common::Color kProfileYellow = Rgb(255, 255, 192);  // Yfinal and the grain diameter
constexpr common::Color kMessageYellow = Rgb(255, 255, 0);    // behind the profile messages
constexpr common::Color kRed = Rgb(255, 0, 0);

constexpr int kBoxHeight = 285;
constexpr int kHeadingHeight = 435;

// Section block: the table of rows 1 to 15 from the bed up, below the section's number, count
// and abscissa.
constexpr int kRowNumberLeft = 120;
constexpr int kElevationLeft = 480;
constexpr int kElevationWidth = 1500;
constexpr int kWidthLeft = 2040;
constexpr int kWidthWidth = 1200;
constexpr int kSectionRowTop = 2040;
constexpr int kSectionRowStep = 300;

// Result columns: symbols, then the whole section, the main channel and the flood plain.
constexpr int kSymbolLeft = 4020;
constexpr int kSymbolWidth = 705;
constexpr int kSectionLeft = 4800;
constexpr int kMainLeft = 5760;
constexpr int kFloodLeft = 6720;
constexpr int kColumnWidth = 900;
constexpr int kHeadingTop = 720;

constexpr int ResultTop(int row) {
  return 1200 + row * 330;
}
constexpr common::Geometry Symbol(int row) {
  return {kSymbolLeft, ResultTop(row), kSymbolWidth, kBoxHeight};
}
constexpr common::Geometry Cell(int left, int row) {
  return {left, ResultTop(row), kColumnWidth, kBoxHeight};
}
constexpr common::Geometry Heading(int left, int width = kColumnWidth) {
  return {left, kHeadingTop, width, kHeadingHeight};
}

// Table of the reach: sections 1 to 25 in the first block, 26 to 38 in the second.
constexpr int kFirstBlockLeft = 7860;
constexpr int kSecondBlockLeft = 11880;
constexpr int kBlockRows = 25;
constexpr int kReachRowTop = 1200;
constexpr int kReachRowStep = 300;
struct BlockColumn {
  int offset;  // from the block's left edge
  int width;
};
constexpr BlockColumn kNumberColumn = {0, 360};
constexpr BlockColumn kAbscissaColumn = {390, 900};
constexpr BlockColumn kLevelColumn = {1320, 900};
constexpr BlockColumn kVelocityColumn = {2250, 780};
constexpr BlockColumn kScourColumn = {3060, 780};

constexpr common::Geometry ReachCell(int blockLeft, BlockColumn column, int row) {
  return {blockLeft + column.offset, kReachRowTop + row * kReachRowStep, column.width, kBoxHeight};
}

// Box numbers of the reach's table, sections 1 to 38.
constexpr std::array<int, form3TableSections> kAbscissaBoxes = {
    44,  46,  48,  50,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  123, 124, 125, 126,
    127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145};
constexpr std::array<int, form3TableSections> kLevelBoxes = {
    76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,  160, 161, 162, 163,
    164, 165, 166, 167, 168, 169, 190, 191, 192, 193, 194, 195, 196, 217, 218, 159, 158, 155, 152};
constexpr std::array<int, form3TableSections> kVelocityBoxes = {
    91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 170, 171, 172, 173,
    174, 175, 176, 177, 178, 179, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 157, 154, 151};
constexpr std::array<int, form3TableSections> kScourBoxes = {
    106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 180, 181, 182, 183,
    184, 185, 186, 187, 188, 189, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 156, 153, 150};

std::string TextName(int number) {
  return "Text" + std::to_string(number);
}

// Labels without a role of their own take the numbers left free by the message labels
// (Label5, Label26), the help text (Label25) and the flood-plain labels (Label20, Label21).
class LabelNames {
 public:
  std::string Next() {
    ++last_;
    while (last_ == 5 || last_ == 20 || last_ == 21 || last_ == 25 || last_ == 26) ++last_;
    return "Label" + std::to_string(last_);
  }

 private:
  int last_ = 0;
};

void AddSectionBlock(ControlTable& t, LabelNames& labels) {
  t.push_back(TextRow(labels.Next(), {120, 720, 1335, kBoxHeight}, std::string(kSectionsCaption)));
  t.push_back(InputRow("Text42", {1500, 720, 615, kBoxHeight}, kInputOrange, "No#secciones",
                       {"Número de secciones del tramo, de 1 a 50"}));
  t.push_back(
      TextRow(labels.Next(), {2220, 660, 900, kHeadingHeight}, std::string(kSectionNumberCaption)));
  t.push_back(InputRow("Text40", {3180, 720, 615, kBoxHeight}, kInputOrange, "SecId",
                       {"Número de la sección, de 1 (aguas arriba) al número de secciones"}));
  t.push_back(TextRow(labels.Next(), {120, 1140, 1335, kBoxHeight}, std::string(kAbscissaCaption)));
  t.push_back(InputRow("Text146", {1500, 1140, 900, kBoxHeight}, kInputOrange, "Abscisa",
                       {"Abscisa de la sección a lo largo del tramo", "m"}));

  t.push_back(TextRow(labels.Next(), {kElevationLeft, 1500, kElevationWidth, kHeadingHeight},
                      std::string(kElevationHeading)));
  t.push_back(TextRow(labels.Next(), {kWidthLeft, 1500, kWidthWidth, kHeadingHeight},
                      std::string(kWidthHeading)));
  // Row k's elevation in Text(2k-1) and its width in Text(2k).
  for (int k = 1; k <= natural::maxRows; ++k) {
    const int top = kSectionRowTop + (k - 1) * kSectionRowStep;
    const std::string row = std::to_string(k);
    t.push_back(TextRow(labels.Next(), {kRowNumberLeft, top, 315, kBoxHeight}, row));
    t.push_back(InputRow(TextName(2 * k - 1), {kElevationLeft, top, kElevationWidth, kBoxHeight},
                         kInputOrange, "z" + row, {"Cota Zi", "m"})
                    .InTable(BoxTable::CrossSection, k));
    t.push_back(InputRow(TextName(2 * k), {kWidthLeft, top, kWidthWidth, kBoxHeight}, kInputOrange,
                         "t" + row, {"Ancho Ti", "m"})
                    .InTable(BoxTable::CrossSection, k));
  }
  t.push_back(TextRow("Label25", {120, 6720, 3780, 1935}, "", kRed));
}

void AddResultColumns(ControlTable& t, LabelNames& labels) {
  const auto symbol = [&](int row, std::string_view caption) {
    t.push_back(TextRow(labels.Next(), Symbol(row), std::string(caption)));
  };
  t.push_back(TextRow(labels.Next(), Heading(kSectionLeft), std::string(kSectionHeading)));
  t.push_back(TextRow(labels.Next(), Heading(kMainLeft), std::string(kMainHeading)));
  t.push_back(TextRow(labels.Next(), Heading(kFloodLeft), std::string(kFloodHeading)));

  symbol(0, "        n");
  t.push_back(InputRow("Text31", Cell(kSectionLeft, 0), kInputOrange, "Rugosidad",
                       {"Rugosidad de Manning n del cauce", "s/m^(1/3)"}));
  t.push_back(TextRow("Label20", {kFloodLeft - 600, ResultTop(0), 570, kBoxHeight},
                      std::string(kFloodWidthCaption)));
  t.push_back(InputRow("Text33", Cell(kFloodLeft, 0), kInputOrange, "ancho zi",
                       {"Ancho B de la zona inundable", "m"}));
  symbol(1, "       So");
  t.push_back(InputRow("Text32", Cell(kSectionLeft, 1), kInputOrange, "Pendiente",
                       {"Pendiente del fondo", "m/m"}));
  t.push_back(TextRow("Label21", {kFloodLeft - 600, ResultTop(1), 570, kBoxHeight},
                      std::string(kFloodRoughnessCaption)));
  t.push_back(InputRow("Text34", Cell(kFloodLeft, 1), kInputOrange, "rugosidad zi",
                       {"Rugosidad de Manning n de la zona inundable", "s/m^(1/3)"}));
  symbol(2, "       Z1");
  t.push_back(InputRow("Text41", Cell(kSectionLeft, 2), kInputOrange, "Zfondo",
                       {"Cota del fondo Z1", "m", "solo se muestra"}));
  symbol(3, "       Zn");
  t.push_back(ResultRow("Text43", Cell(kSectionLeft, 3), kResultGreen, "Zdesborde",
                        {"Cota de desborde Zn", "m"}));
  symbol(4, "       Tn");
  t.push_back(ResultRow("Text45", Cell(kSectionLeft, 4), kResultGreen, "T lleno",
                        {"Ancho a cauce lleno Tn", "m"}));
  symbol(5, "       h");
  t.push_back(ResultRow("Text47", Cell(kSectionLeft, 5), kResultGreen, "Altura",
                        {"Altura a cauce lleno h", "m"}));
  symbol(6, " Q lleno");
  t.push_back(ResultRow("Text49", Cell(kSectionLeft, 6), kResultGreen, "Q lleno",
                        {"Caudal a cauce lleno", "m³/s"}));

  symbol(7, "       Q");
  t.push_back(InputRow("Text51", Cell(kSectionLeft, 7), kInputOrange, "Caudal",
                       {"Caudal del cauce", "m³/s"}));
  t.push_back(ResultRow("Text52", Cell(kMainLeft, 7), kResultGreen, "caudal cp",
                        {"Caudal del canal principal", "m³/s"}));
  t.push_back(ResultRow("Text35", Cell(kFloodLeft, 7), kResultGreen, "caudal lli",
                        {"Caudal de la zona inundable", "m³/s"}));
  symbol(8, "       Za");
  t.push_back(
      ResultRow("Text53", Cell(kSectionLeft, 8), kResultGreen, "Zagua", {"Cota del agua", "m"}));
  t.push_back(ResultRow("Text54", Cell(kMainLeft, 8), kResultGreen, "",
                        {"Cota del agua en el canal principal", "m"}));
  t.push_back(ResultRow("Text36", Cell(kFloodLeft, 8), kResultGreen, "",
                        {"Cota del agua en la zona inundable", "m"}));
  symbol(9, "       Y");
  t.push_back(ResultRow("Text55", Cell(kSectionLeft, 9), kResultGreen, "Profundidad",
                        {"Profundidad normal del cauce", "m"}));
  t.push_back(ResultRow("Text56", Cell(kMainLeft, 9), kResultGreen, "",
                        {"Profundidad del canal principal", "m"}));
  t.push_back(ResultRow("Text37", Cell(kFloodLeft, 9), kResultGreen, "prof lli",
                        {"Profundidad en la zona inundable", "m"}));
  symbol(10, "       T");
  t.push_back(ResultRow("Text57", Cell(kSectionLeft, 10), kResultGreen, "Ancho",
                        {"Ancho superficial del cauce", "m"}));
  t.push_back(ResultRow("Text58", Cell(kMainLeft, 10), kResultGreen, "ancho cp",
                        {"Ancho superficial del canal principal", "m"}));
  t.push_back(ResultRow("Text38", Cell(kFloodLeft, 10), kResultGreen, "",
                        {"Ancho superficial de la zona inundable", "m"}));
  symbol(11, "  V, m/s");
  t.push_back(ResultRow("Text59", Cell(kSectionLeft, 11), kResultGreen, "Velocidad",
                        {"Velocidad media del cauce", "m/s"}));
  t.push_back(ResultRow("Text60", Cell(kMainLeft, 11), kResultGreen, "velocidad cp",
                        {"Velocidad media del canal principal", "m/s"}));
  t.push_back(ResultRow("Text39", Cell(kFloodLeft, 11), kResultGreen, "velocidad lli",
                        {"Velocidad media de la zona inundable", "m/s"}));
  symbol(12, "       Yc");
  t.push_back(ResultRow("Text61", Cell(kSectionLeft, 12), kResultGreen, "Ycritica",
                        {"Profundidad crítica del cauce", "m"}));
  t.push_back(ResultRow("Text62", Cell(kMainLeft, 12), kResultGreen, "Yc cp",
                        {"Profundidad crítica del canal principal", "m"}));
  symbol(13, "       Fr");
  t.push_back(ResultRow("Text63", Cell(kSectionLeft, 13), kResultGreen, "Froude",
                        {"Número de Froude del cauce", "adimensional"}));
  t.push_back(ResultRow("Text64", Cell(kMainLeft, 13), kResultGreen, "Fr cp",
                        {"Número de Froude del canal principal", "adimensional"}));

  // The two inputs of the profile run.
  t.push_back(TextRow(labels.Next(), {kSymbolLeft, 5940, 1700, kBoxHeight},
                      std::string(kFinalDepthCaption)));
  t.push_back(InputRow("Text121", {kMainLeft, 5940, kColumnWidth, kBoxHeight}, kProfileYellow, "",
                       {"Profundidad Yfinal en la última sección, donde empieza el perfil", "m"}));
  t.push_back(
      TextRow(labels.Next(), {kSymbolLeft, 6330, 1700, kHeadingHeight}, GrainDiameterCaption()));
  t.push_back(InputRow("Text122", {kMainLeft, 6450, kColumnWidth, kBoxHeight}, kProfileYellow,
                       "Darrastre", {"Diámetro medio del material del fondo Dm", "mm"}));
}

// One block of the reach's table: the headings, then per section its number, its abscissa
// (filled by the run, unbound) and its level, velocity and scour.
void AddReachBlock(ControlTable& t, LabelNames& labels, int blockLeft, int first, int last) {
  const auto heading = [&](BlockColumn column, std::string_view caption) {
    t.push_back(TextRow(labels.Next(), Heading(blockLeft + column.offset, column.width),
                        std::string(caption)));
  };
  heading(kAbscissaColumn, kTableAbscissaHeading);
  heading(kLevelColumn, kTableLevelHeading);
  heading(kVelocityColumn, kTableVelocityHeading);
  heading(kScourColumn, kTableScourHeading);
  for (int k = first; k <= last; ++k) {
    const int row = k - first;
    const std::string section = std::to_string(k);
    const SectionTableBoxes boxes = Form3TableBoxes(k);
    t.push_back(TextRow(labels.Next(), ReachCell(blockLeft, kNumberColumn, row), section));
    t.push_back(ResultRow(TextName(boxes.abscissa), ReachCell(blockLeft, kAbscissaColumn, row),
                          kInputOrange, "", {"Abscisa", "m"})
                    .InTable(BoxTable::Reach, k));
    t.push_back(ResultRow(TextName(boxes.level), ReachCell(blockLeft, kLevelColumn, row),
                          kResultGreen, "Za" + section, {"Cota del agua del perfil", "m"})
                    .InTable(BoxTable::Reach, k, "en"));
    t.push_back(ResultRow(TextName(boxes.velocity), ReachCell(blockLeft, kVelocityColumn, row),
                          kResultGreen, "V" + section, {"Velocidad media", "m/s"})
                    .InTable(BoxTable::Reach, k, "en"));
    t.push_back(ResultRow(TextName(boxes.scour), ReachCell(blockLeft, kScourColumn, row),
                          kResultGreen, "Ys" + section, {"Profundidad de socavación general", "m"})
                    .InTable(BoxTable::Reach, k, "en"));
  }
}

ControlTable Build() {
  LabelNames labels;
  ControlTable t = {
      MessageRow("Label26", {kSecondBlockLeft, 60, 3840, 555}, kRed, std::string(kIdleMessage)),
      RunMessageRow("Label5", {120, 60, 7500, 555}, kRed).Colored(kMessageYellow, kRed),
  };
  AddSectionBlock(t, labels);
  AddResultColumns(t, labels);
  AddReachBlock(t, labels, kFirstBlockLeft, 1, kBlockRows);
  AddReachBlock(t, labels, kSecondBlockLeft, kBlockRows + 1, form3TableSections);
  const ControlTable furniture = {
      PictureRow("Picture1", {kSecondBlockLeft, 5280, 3840, 2280}),
      NavigatorRow("Data1", {kSecondBlockLeft, 7680, 3840, 375}),
      ButtonRow("Command2", {13080, 8160, 855, 375}, std::string(kSectionCaption)),
      ButtonRow("Command1", {14010, 8160, 855, 375}),
      ButtonRow("Command3", {14940, 8160, 780, 375}, std::string(kExitCaption)),
  };
  t.insert(t.end(), furniture.begin(), furniture.end());
  t.window = {0, 0, 15960, 9720};
  return t;
}

}  // namespace

SectionTableBoxes Form3TableBoxes(int k) {
  const auto i = static_cast<std::size_t>(k - 1);
  return {kAbscissaBoxes.at(i), kLevelBoxes.at(i), kVelocityBoxes.at(i), kScourBoxes.at(i)};
}

const ControlTable& Form3Layout() {
  static const ControlTable table = Build();
  return table;
}

}  // namespace orvandel::ui
