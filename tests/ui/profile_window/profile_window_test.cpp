// The profile windows driven through the headless control model on reaches of rectangular
// sections written by the test: their look, the preparation of each section, the profile run and
// the messages of what they refuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/form_model/form.h"
#include "common/numbers/number.h"
#include "tests/ui/profile_window/profile_workbook.h"
#include "tests/ui/shared/plot_test_support.h"
#include "tests/ui/shared/window_test_support.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {
namespace {

class ProfileWindowTest : public WindowTest {
 protected:
  void Open(const std::vector<ReachRow>& rows, const std::string& name = "Form2") {
    WriteReachWorkbook(folder.path(), rows, name == "Form4" ? "Percanal" : "Persecc");
    Load(name);
    EXPECT_TRUE(storeErrors.empty()) << storeErrors.front();
  }
  void Next() { Move(common::NavigatorMove::Next); }
  // Prepares the rows of the reach in their order, from the one on screen.
  void PrepareRows(int rows) {
    for (int i = 0; i < rows; ++i) {
      if (i > 0) Next();
      Press("Command2");
    }
  }
  const profile::ProfileState& State() const {
    return dynamic_cast<const ProfileWindow&>(*window).State();
  }
};

// A mild reach of `count` rectangular sections 150 m apart, beds falling 0.4 m a section.
std::vector<ReachRow> MildReach(int count) {
  std::vector<ReachRow> rows;
  std::vector<double> abscissas;
  for (int i = 1; i <= count; ++i) {
    rows.push_back(RectangularSection(i, count, 101.0 - 0.4 * (i - 1), 0.001));
    if (i <= profileTableSections) abscissas.push_back(150.0 * (i - 1));
  }
  SetAbscissas(rows, abscissas);
  return rows;
}

TEST_F(ProfileWindowTest, BothWindowsOpenWithTheirLookAndAnInertProfileButton) {
  const common::Color orange = common::Rgb(255, 224, 192), pink = common::Rgb(255, 192, 255),
                      cyan = common::Rgb(192, 255, 255), green = common::Rgb(192, 255, 192),
                      yellow = common::Rgb(255, 255, 192);
  struct Place {
    const char* name;
    int left, top;
    common::Color back;
  };
  // The river window's places; the canal window's lie 240 twips left and 120 higher, the
  // message label's only 240 twips left.
  const Place places[] = {
      {"Label25", 1920, 120, common::kWhite},
      {"Label31", 2040, 1320, common::kWhite},
      {"Text1", 240, 2160, orange},
      {"Text2", 1080, 2160, orange},
      {"Text29", 240, 7200, orange},
      {"Text30", 1080, 7200, orange},
      {"Picture1", 1800, 1800, common::kWhite},
      {"Label3", 8160, 1560, common::kWhite},
      {"Text31", 8520, 1560, orange},
      {"Text32", 9240, 1560, pink},
      {"Text63", 9960, 1560, cyan},
      {"Text78", 10680, 1560, green},
      {"Text59", 8520, 6600, orange},
      {"Text92", 10680, 6600, green},
      {"Picture2", 7680, 7200, common::kWhite},
      {"Data1", 8760, 7080, common::kWhite},
  };
  struct Variant {
    const char* window;
    const char* title;
    const char* navigator;
    const char* helpStart;
    int helpHeight;
    int left, up;
  };
  const Variant variants[] = {
      {"Form2", "Form2", "Perfiles en cauces", "FLUJO EN CAUCES NATURALES", 855, 0, 0},
      {"Form4", "Form4", "Perfiles de zorbito", "PERFILES LONGITUDINALES EN ZORBITO", 1335, 240,
       120},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.window);
    Open(MildReach(3), v.window);
    EXPECT_EQ(window->Caption(), v.title);
    EXPECT_EQ(Text("Data1"), v.navigator);
    EXPECT_EQ(Text("Label25").rfind(v.helpStart, 0), 0u);
    EXPECT_NE(Text("Label25").find(std::string(98, ' ') + "Oprima (Y?)"), std::string::npos);
    EXPECT_EQ(Control("Label25").geometry.height, v.helpHeight);
    EXPECT_EQ(Control("Label25").geometry.width, 4575);
    for (const Place& p : places) {
      SCOPED_TRACE(p.name);
      const bool level = std::string(p.name) == "Label31";
      EXPECT_EQ(Control(p.name).geometry.left, p.left - v.left);
      EXPECT_EQ(Control(p.name).geometry.top, p.top - (level ? 0 : v.up));
      EXPECT_EQ(Control(p.name).back, p.back);
    }
    EXPECT_EQ(Control("Text62").back, yellow);
    EXPECT_EQ(Control("Text98").back, yellow);
    EXPECT_EQ(Control("Label31").fore, common::Rgb(0, 0, 128));
    EXPECT_TRUE(Control("Label31").bold);
    EXPECT_EQ(Control("Label26").fore, common::Rgb(128, 0, 0));
    ExpectTexts({{"Label26", "ZONA INUNDABLE:"},
                 {"Label3", " 1"},
                 {"Label12", "10 "},
                 {"Command2", "(Y?)"},
                 {"Command1", ""},
                 {"Command3", "Salir"},
                 {"Picture1", "C:\\programas\\figuras\\Cauces1.wmf"},
                 {"Picture2", "C:\\programas\\figuras\\SUMMER.wmf"},
                 {"Text62", "1"}});

    // Before the last section is prepared "Perfiles" does nothing, not even its caption.
    Type({{"Text98", "1.3"}});
    Press("Command1");
    ExpectTexts({{"Label32", ""}, {"Label31", ""}, {"Text32", ""}});
  }
}

// What a press refuses, where it says so, and what it leaves: the buttons keep their captions
// unless the press went past loading the section.
TEST_F(ProfileWindowTest, RefusedSectionsAreReportedAndNothingIsComputedForThem) {
  struct Case {
    const char* name;
    Texts typed;
    const char* label31;
    const char* label26;
    bool disarmed;
  };
  const char* const plainCaption = "ZONA INUNDABLE:";
  const Case cases[] = {
      {"no section count",
       {{"Text61", ""}},
       "El número de secciones debe estar entre 1 y 50",
       plainCaption,
       false},
      {"a section count past the slots",
       {{"Text61", "51"}},
       "El número de secciones debe estar entre 1 y 50",
       plainCaption,
       false},
      {"a section number past the slots",
       {{"Text62", "50.6"}},
       "El número de sección debe estar entre 0 y 50",
       plainCaption,
       false},
      {"equal elevations", {{"Text5", "101"}}, "", "Revise las cotas Zi. Hay un error", false},
      {"a narrowing width", {{"Text6", "3.5"}}, "", "Revise los anchos Ti. Hay un error", false},
      {"no roughness", {{"Text93", ""}}, "Falta la Rugosidad", plainCaption, false},
      {"a negative slope",
       {{"Text94", "-0.001"}},
       "La Pendiente debe ser un número positivo",
       plainCaption,
       false},
      {"a zero slope", {{"Text94", "0"}}, "Falta la Pendiente", plainCaption, false},
      {"overflow over a flood plain narrower than the channel",
       {{"Text95", "40"}, {"Text96", "3.99"}},
       "El ancho B no puede ser menor que Tn. Ver Figura",
       plainCaption,
       true},
      {"overflow without flood-plain roughness",
       {{"Text95", "40"}, {"Text97", ""}},
       "Incluya: Ancho (B) y Rugosidad (n) de la zona inundable",
       plainCaption,
       true},
      {"overflow with a negative flood-plain roughness",
       {{"Text95", "40"}, {"Text97", "-0.05"}},
       "La rugosidad n de la zona inundable debe ser un número positivo",
       plainCaption,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({RectangularSection(1, 1, 100.0, 0.001)});
    Type(c.typed);
    Press("Command2");
    ExpectTexts({{"Label31", c.label31},
                 {"Label26", c.label26},
                 {"Text99", ""},
                 {"Text100", ""},
                 {"Command2", c.disarmed ? "" : "(Y?)"},
                 {"Command1", c.disarmed ? "Perfiles" : ""}});
    EXPECT_FALSE(State().velocityComputed[1]);
  }
}

TEST_F(ProfileWindowTest, ARefusedTableClearsTheMessageOfTheSectionBefore) {
  std::vector<ReachRow> rows = MildReach(2);
  rows[0]["Caudal"] = Cell::Number(40.0);
  rows[1]["z3"] = Cell::Number(100.6);
  Open(rows);
  Press("Command2");
  EXPECT_EQ(Text("Label31"), "HAY DESBORDAMIENTO");
  Next();
  Press("Command2");
  ExpectTexts({{"Label31", ""},
               {"Label26", "Revise las cotas Zi. Hay un error"},
               {"Command2", "(Y?)"},
               {"Command1", ""}});
}

TEST_F(ProfileWindowTest, APressOnTheLastSectionWithoutDischargeStillArmsTheProfile) {
  Open({RectangularSection(1, 1, 100.0, 0.001)});
  Type({{"Text95", ""}});
  Press("Command2");
  ExpectTexts({{"Command2", ""}, {"Command1", "Perfiles"}, {"Text99", ""}, {"Label31", ""}});
  // Disarmed, the button does nothing more.
  Type({{"Text95", "6"}});
  Press("Command2");
  EXPECT_EQ(Text("Text99"), "");
}

// The depths on show belong to the section pressed: a section without discharge, or refused,
// shows none rather than those of the section before it.
TEST_F(ProfileWindowTest, APressThatComputesNoDepthLeavesNoneOfTheSectionBefore) {
  std::vector<ReachRow> rows = MildReach(4);
  rows[1].erase("Caudal");
  rows[3]["Rugosidad"] = Cell::Number(-0.02);
  Open(rows);
  const struct {
    const char* name;
    std::string message;
  } cases[] = {{"no discharge", ""},
               {"negative roughness", "La Rugosidad debe ser un número positivo"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) Next();
    Press("Command2");
    ASSERT_NE(Text("Text99"), "");
    Next();
    Press("Command2");
    ExpectTexts({{"Label31", c.message}, {"Text99", ""}, {"Text100", ""}});
  }
}

TEST_F(ProfileWindowTest, AFloodPlainAsWideAsTheChannelOverflowsWithoutAPlain) {
  Open({RectangularSection(1, 1, 100.0, 0.001)});
  // 40 m3/s leaves the 4 m channel, full at 28.57 m3/s, over a "plain" B = Tn = 4 m.
  Type({{"Text95", "40"}, {"Text96", "4"}});
  Press("Command2");
  ExpectTexts({{"Label31", "HAY DESBORDAMIENTO"},
               {"Picture1", "C:\\programas\\figuras\\Cauces2.wmf"},
               {"Command1", "Perfiles"}});
  EXPECT_EQ(State().floodArea, 0.0);
  EXPECT_GT(common::ReadNumber(Text("Text99")), 3.0);
}

// A section carrying 80 m3/s on the slope 0.02 flows inside its banks but stays supercritical
// full: it has no critical depth, and a run that reaches it stops there, naming it, with the rows
// it marched before.
TEST_F(ProfileWindowTest, ASectionWithoutCriticalDepthStopsTheRunThere) {
  std::vector<ReachRow> rows = MildReach(3);
  rows[1]["Caudal"] = Cell::Number(80.0);
  rows[1]["Si"] = Cell::Number(0.02);
  Open(rows);
  Press("Command2");
  Next();
  Press("Command2");
  EXPECT_EQ(Text("Text100"), "Yc>h");
  Next();
  Press("Command2");
  Type({{"Text98", "1.3"}});
  Press("Command1");
  ExpectTexts({{"Label31", "Sección 2: no tiene profundidad crítica dentro de la sección (Yc>h)"},
               {"Text36", "M1"},
               {"Text65", "101.50"},
               {"Text34", ""},
               {"Text32", ""},
               {"Text63", ""}});
}

// A section skipped before the last one cannot be prepared any more ("(Y?)" is disarmed): the
// run stops there and says how to go on, with the sections it marched.
TEST_F(ProfileWindowTest, ASectionSkippedBeforeTheLastStopsTheRunAndSaysHowToGoOn) {
  Open(MildReach(3));
  Press("Command2");
  Next();
  Next();
  Press("Command2");
  ExpectTexts({{"Command2", ""}, {"Command1", "Perfiles"}});
  Type({{"Text98", "1.3"}});
  Press("Command1");
  ExpectTexts({{"Label31",
                "Sección 2: sin preparar. Cierre y abra la ventana, y oprima (Y?) en cada "
                "sección, de la primera a la última"},
               {"Text36", "M1"},
               {"Text34", ""},
               {"Text64", ""}});
}

TEST_F(ProfileWindowTest, AStartAboveTheTableRisesWithItsTopLayer) {
  Open(MildReach(3));
  PrepareRows(3);
  // 3.5 m over a 3 m table: the section's walls go on up and the M1 is marched from there.
  Type({{"Text98", "3.5"}});
  Press("Command1");
  ExpectTexts({{"Label31", ""}, {"Text36", "M1"}, {"Text65", "103.70"}});
  EXPECT_EQ(State().profileType[2], profile::ProfileType::M1);

  // With a decimal comma the start depth is typed and the table shown with it.
  common::SetDecimalSeparator(',');
  Type({{"Text98", "3,5"}});
  Press("Command1");
  ExpectTexts({{"Text65", "103,70"}, {"Text36", "M1"}});
}

TEST_F(ProfileWindowTest, AStartDepthBelowTheBedStopsTheRun) {
  Open(MildReach(3));
  PrepareRows(3);
  Type({{"Text98", "-1"}});
  Press("Command1");
  ExpectTexts(
      {{"Label31", "Sección 3: el nivel del agua queda en el fondo o por debajo. Revise Y inicial"},
       {"Text36", ""}});
  Type({{"Text98", "1.3"}});
  Press("Command1");
  ExpectTexts({{"Label31", ""}, {"Text36", "M1"}});
}

// An abscissa typed below the one before it would make a reach of negative length: the run is
// refused before it marches, naming the section, and the profile table keeps what it showed.
TEST_F(ProfileWindowTest, AbscissasThatFallDownstreamAreRefusedBeforeTheRun) {
  Open(MildReach(3));
  PrepareRows(3);
  Type({{"Text98", "1.3"}, {ProfileAbscissaBox(3), "100"}});
  Press("Command1");
  ExpectTexts({{"Label31",
                "Las abscisas deben crecer aguas abajo: la sección 3 tiene abscisa 100, menor que "
                "la de la sección 2 (150)."},
               {ProfileTypeBox(3), ""},
               {ProfileLevelBox(1), ""}});
  // Equal abscissas are a reach of length zero, as before.
  Type({{ProfileAbscissaBox(3), "150"}});
  Press("Command1");
  ExpectTexts({{"Label31", ""}});
}

// A bed 1e15 m above the datum gives water levels no box can show: the level stays empty and
// the run ends with the out-of-scale message, in both windows.
TEST_F(ProfileWindowTest, ALevelOutOfScaleIsLeftEmptyWithAMessage) {
  for (const char* name : {"Form2", "Form4"}) {
    SCOPED_TRACE(name);
    const bool canal = std::string(name) == "Form4";
    ReachRow row = RectangularSection(1, 1, 1e15, 0.001, canal ? "So" : "Si");
    for (int k = 2; k <= 4; ++k) row["z" + std::to_string(k)] = Cell::Number(1e15 + 10.0 * (k - 1));
    Open({row}, name);
    Press("Command2");
    ASSERT_NE(Text("Text99"), "") << Text("Label31") << Text("Label26");
    Type({{"Text98", "1.5"}});
    Press("Command1");
    ExpectTexts(
        {{"Text63", ""}, {"Label31", "Los resultados quedan fuera de escala. Revise los datos."}});
    window.reset();
  }
}

// Sixteen sections: the sixteenth has no abscissa box, so its reach has no length and hands its
// start depth unchanged to section 15.
TEST_F(ProfileWindowTest, SectionsPastTheTableAreMarchedWithoutLength) {
  Open(MildReach(16));
  PrepareRows(16);
  Type({{"Text98", "1.2"}});
  Press("Command1");
  EXPECT_EQ(Text("Label31"), "");
  for (int i = 1; i <= profileTableSections; ++i) EXPECT_NE(Text(ProfileTypeBox(i)), "") << i;
  const double bed15 = 101.0 - 0.4 * 14;
  EXPECT_EQ(Text("Text77"), common::FormatFixed(bed15 + 1.2, "0.00"));
  EXPECT_EQ(State().profileDepth[15], 1.2);
  EXPECT_EQ(State().profileType[16], profile::ProfileType::M1);
}

TEST_F(ProfileWindowTest, TheCanalWindowReadsItsSlopeFromSo) {
  Open({RectangularSection(1, 1, 50.0, 0.0003, "So")}, "Form4");
  Press("Command2");
  // The flatter slope of the canal row gives its own normal depth, 1.458 m.
  ExpectTexts({{"Text94", "0.0003"}, {"Text99", "1.46"}, {"Text100", "0.61"}});
}

// The plot of a prepared section, then of the profile: bed and water surface per section equal to
// the table the window shows, to its last digit, along the abscissas typed.
TEST_F(ProfileWindowTest, PlotsThePreparedSectionThenTheProfileOfTheTable) {
  Open(MildReach(3));
  const auto& source = dynamic_cast<const PlotSource&>(*window);
  EXPECT_FALSE(source.Plot());
  Press("Command2");
  std::optional<PlotModel> plot = source.Plot();
  ASSERT_TRUE(plot);
  EXPECT_EQ(SeriesNames(*plot), (std::vector<std::string>{"seccion", "agua", "critica", "banca"}));
  EXPECT_EQ(common::FormatFixed(SeriesNamed(*plot, "agua").points[0].y - 101.0, "0.00"),
            Text("Text99"));

  Next();
  Press("Command2");
  Next();
  Press("Command2");
  Type({{"Text98", "1.3"}});
  Press("Command1");
  plot = source.Plot();
  ASSERT_TRUE(plot);
  EXPECT_FALSE(plot->equalScale);
  EXPECT_EQ(SeriesNames(*plot),
            (std::vector<std::string>{"fondo", "agua", "normal", "critica", "banca"}));
  const PlotSeries& bed = SeriesNamed(*plot, "fondo");
  const PlotSeries& water = SeriesNamed(*plot, "agua");
  ASSERT_EQ(bed.points.size(), 3U);
  ASSERT_EQ(water.points.size(), 3U);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bed.points[i - 1].x, 150.0 * (i - 1));
    EXPECT_EQ(bed.points[i - 1].y, 101.0 - 0.4 * (i - 1));
    EXPECT_EQ(common::FormatFixed(water.points[i - 1].y, "0.00"), Text(ProfileLevelBox(i)));
  }
  // The three reaches are of one curve type: it stands once, halfway along them.
  EXPECT_EQ(Text("Text32"), Text("Text36"));
  EXPECT_EQ(Text("Text34"), Text("Text36"));
  ASSERT_EQ(plot->annotations.size(), 1U);
  EXPECT_EQ(plot->annotations[0].label, Text("Text36"));
  EXPECT_EQ(plot->annotations[0].at.x, 150.0);

  Type({{"Text98", ""}});
  Press("Command1");
  EXPECT_FALSE(source.Plot());
}

}  // namespace
}  // namespace orvandel::ui
