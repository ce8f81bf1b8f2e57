#include "ui/form3/form3.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "tests/ui/form3/scour_reach_workbook.h"
#include "tests/ui/shared/plot_test_support.h"
#include "ui/shared/report.h"

namespace orvandel::ui {
namespace {

// Four sections 10 km apart, 1 upstream: the mild section 4 (bed 100 m) where the profile starts,
// the steep sections 3 (bed 100.501 m) and 2 (bed 101 m), and the mild section 1 (bed 101.5 m).
// From Yfinal = 2 m the M1 of section 4 reaches its normal depth, 1.656 m, which starts an S1 at
// section 3 down to its critical depth, 0.770 m; section 2 is S2 and hands 0.770 m on; section 1
// starts an M2 raised to 0.790 m but covers no distance.
std::vector<ReachRow> MixedReach() {
  return {TrapezoidSection(1, 4, 0, 101.5, mildSlope),
          TrapezoidSection(2, 4, 10000, 101.0, steepSlope),
          TrapezoidSection(3, 4, 20000, 100.501, steepSlope),
          TrapezoidSection(4, 4, 30000, 100.0, mildSlope)};
}

TEST_F(Form3Window, OpensOnTheFirstSectionInItsSectionPhase) {
  Open(MixedReach());
  EXPECT_TRUE(storeErrors.empty());
  EXPECT_EQ(window->Caption(), "Orvandel Cauces naturales");
  ExpectTexts({{"Data1", "Rio Negro"},
               {"Command2", "(Y?)"},
               {"Command1", ""},
               {"Command3", "Salir"},
               {"Label26", "Sistema métrico"},
               {"Label5", ""},
               {"Picture1", "C:\\Quenvaro\\Cauces1.wmf"},
               {"Text42", "4"},
               {"Text146", "0"},
               {"Text122", ""}});
  EXPECT_EQ(Text("Label25"), "FLUJO EN CAUCES NATURALES" + std::string(98, ' ') +
                                 "Oprima (Y?) para calcular la Profundidad Normal y las "
                                 "características hidráulicas del cáuce.");
}

// The window fits a 1366 x 768 screen at 96 dpi (15 twips a pixel) with room for its title and
// menu bars, no two controls overlap, and the areas stand where the window's description puts
// them, in its colours.
TEST_F(Form3Window, LaysOutItsAreasWithoutOverlapOnASmallScreen) {
  Open(MixedReach());
  const common::Geometry outer = window->geometry;
  EXPECT_LE(outer.width, 1366 * 15);
  EXPECT_LE(outer.height, (768 - 48) * 15);  // a taskbar's 48 pixels left free
  const auto& controls = window->Controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const common::Geometry a = controls[i]->geometry;
    EXPECT_LE(a.left + a.width, outer.width) << controls[i]->Name();
    EXPECT_LE(a.top + a.height, outer.height - 900) << controls[i]->Name();
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const common::Geometry b = controls[j]->geometry;
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << controls[i]->Name() << " overlaps " << controls[j]->Name();
    }
  }
  const auto place = [&](const std::string& name) { return window->Find(name)->geometry; };
  const auto right = [](const common::Geometry& g) { return g.left + g.width; };
  const auto bottom = [](const common::Geometry& g) { return g.top + g.height; };

  // Messages: the profile's top left, red on yellow; the sections' top right, red on white.
  const common::Color red = common::Rgb(255, 0, 0);
  EXPECT_LT(place("Label5").left, place("Label26").left);
  EXPECT_LT(place("Label5").top, place("Text42").top);
  EXPECT_LT(place("Label26").top, place(Level(1)).top);
  EXPECT_EQ(window->Find("Label5")->fore, red);
  EXPECT_EQ(window->Find("Label5")->back, common::Rgb(255, 255, 0));
  EXPECT_EQ(window->Find("Label26")->fore, red);
  EXPECT_EQ(window->Find("Label26")->back, common::kWhite);
  EXPECT_EQ(window->Find("Label25")->fore, red);

  // The reach's table: sections 1 to 25 one under the other, 26 to 38 in a block to their right,
  // the figure below that block, the buttons at the bottom right.
  for (int k = 2; k <= 38; ++k) {
    if (k == 26) continue;
    SCOPED_TRACE(k);
    EXPECT_EQ(place(Level(k)).left, place(Level(k - 1)).left);
    EXPECT_GT(place(Level(k)).top, place(Level(k - 1)).top);
  }
  EXPECT_GT(place(Abscissa(26)).left, right(place(Scour(1))));
  EXPECT_EQ(place(Abscissa(26)).top, place(Abscissa(1)).top);
  EXPECT_GE(place("Picture1").top, bottom(place(Scour(38))));
  EXPECT_GT(place("Picture1").left, right(place(Scour(25))));
  for (const char* button : {"Command2", "Command1", "Command3"}) {
    EXPECT_GE(place(button).top, bottom(place("Picture1"))) << button;
  }
  EXPECT_LT(place("Command2").left, place("Command1").left);
  EXPECT_LT(place("Command1").left, place("Command3").left);

  const common::Color orange = common::Rgb(255, 224, 192), green = common::Rgb(192, 255, 192),
                      yellow = common::Rgb(255, 255, 192);
  const std::pair<const char*, common::Color> colours[] = {
      {"Text1", orange},   {"Text30", orange},  {"Text31", orange},
      {"Text51", orange},  {"Text146", orange}, {"Text44", orange},
      {"Text145", orange}, {"Text43", green},   {"Text55", green},
      {"Text64", green},   {"Text76", green},   {"Text150", green},
      {"Text121", yellow}, {"Text122", yellow}, {"Picture1", common::kWhite},
  };
  for (const auto& [name, colour] : colours) EXPECT_EQ(window->Find(name)->back, colour) << name;
}

// Expected figures at each section's own profile depth yp, from the closed-form trapezoid:
// V = 12 / A(yp), Sf = (V n / R^(2/3))^2 and, for a 10 mm bed (e = 0.730084),
// Ys = (sqrt(Sf) / n yp^(5/3) / 4.7 / 0.9 / 0.01^0.28)^e - yp.
//   section 4, yp = 2 m:     V = 0.75,    Ys = -0.52252
//   section 3, yp = 1.656 m: V = 0.96825, Ys = -0.13505
//   sections 2 and 1, yp = 0.770 m: V = 2.53199, Ys = 0.86185 (section 1's level is raised to
//   the M2 start, 0.790 m above its bed, its velocity is not)
// The mixed reach computed section by section and run from Yfinal = 2 m on a 10 mm bed.
class MixedReachRun : public Form3Window {
 protected:
  void RunMixedReachFromTwoMetres() {
    Open(MixedReach());
    ComputeSections(4);
    Type("Text121", "2");
    Type("Text122", "10");
    Click("Command1");
  }
};

TEST_F(Form3Window, RunShowsLevelVelocityAndScourAtEachSectionsOwnProfileDepth) {
  Open(MixedReach());
  ComputeSections(4);
  ExpectTexts({{"Command1", "Perfiles"}, {"Command2", ""}, {"Text55", "1.66"}});
  Type("Text121", "2");
  Type("Text122", "10");
  Click("Command1");

  struct Row {
    const char* name;
    int k;
    const char* abscissa;
    const char* level;
    const char* velocity;
    const char* scour;
  };
  const Row firstRun[] = {
      {"M1 from Yfinal", 4, "30000", "102.00", "0.75", "-0.52"},
      {"S1", 3, "20000", "102.16", "0.97", "-0.14"},
      {"S2", 2, "10000", "101.77", "2.53", "0.86"},
      {"M2 over no distance", 1, "0", "102.29", "2.53", "0.86"},
      {"beyond the reach", 5, "", "", "", ""},
      {"last row of the results", 15, "", "", "", ""},
  };
  for (const Row& row : firstRun) {
    SCOPED_TRACE(row.name);
    ExpectTexts({{Abscissa(row.k), row.abscissa},
                 {Level(row.k), row.level},
                 {Velocity(row.k), row.velocity},
                 {Scour(row.k), row.scour}});
  }
  ExpectTexts({{"Label5", ""}, {"Picture1", "C:\\Quenvaro\\Perfiles.wmf"}});

  // A second run from 2.2 m without a diameter moves the last section's level and velocity
  // (V = 12 / 18.26) and shows the first run's scour again.
  Type("Text121", "2.2");
  Type("Text122", "");
  Click("Command1");
  ExpectTexts({{Level(4), "102.20"},
               {Velocity(4), "0.66"},
               {Scour(4), "-0.52"},
               {Level(1), "102.29"},
               {Scour(1), "0.86"},
               {"Label5", ""}});
}

// A bed 1e15 m above the datum gives a water level no box can show: the level stays empty and
// the run ends with the out-of-scale message.
TEST_F(Form3Window, ALevelOutOfScaleIsLeftEmptyWithAMessage) {
  ReachRow row = TrapezoidSection(1, 1, 0, 1e15, mildSlope, 4);
  for (int i = 2; i <= 4; ++i) row["z" + std::to_string(i)] = Cell::Number(1e15 + 10.0 * (i - 1));
  Open({row});
  ComputeSections(1);
  ASSERT_EQ(Text("Command1"), "Perfiles") << Text("Label26");
  Type("Text121", "2");
  Type("Text122", "10");
  Click("Command1");
  ExpectTexts(
      {{Level(1), ""}, {"Label26", "Los resultados quedan fuera de escala. Revise los datos."}});
}

// Section 1 carries 50 m3/s, more than its bank-full 37.7 m3/s: its depth over the 60 m flood
// plain becomes its normal depth, above its 3 m banks. The 1.656 m handed up from section 2 lies
// below it, so section 1's step is an M2, and its velocity is its own 50 m3/s over the trapezoid
// at 1.656 m: 50 / 12.394 = 4.03 m/s.
TEST_F(Form3Window, AnOverflowDepthClassifiesTheSectionsProfileAsANormalDepthWould) {
  ReachRow overflowing = TrapezoidSection(1, 2, 0, 100.5, mildSlope);
  overflowing["Caudal"] = Cell::Number(50);
  Open({overflowing, TrapezoidSection(2, 2, 10000, 100.0, mildSlope)});
  Click("Command2");
  EXPECT_EQ(Text("Label26"), "HAY DESBORDAMIENTO");
  EXPECT_GT(State().sectionDepth[1], 3.0);
  Next();
  Click("Command2");
  Type("Text121", "2");
  Click("Command1");
  EXPECT_EQ(State().profileType[1], profile::ProfileType::M2);
  ExpectTexts({{Velocity(1), "4.03"}, {Velocity(2), "0.75"}, {"Label5", ""}});
}

TEST_F(Form3Window, TwentySectionsShowTheirAbscissasButResultsOnlyToFifteen) {
  std::vector<ReachRow> rows;
  for (int k = 1; k <= 20; ++k) {
    rows.push_back(TrapezoidSection(k, 20, 100.0 * (k - 1), 110.0 - 0.05 * k, mildSlope));
  }
  Open(rows);
  ComputeSections(20);
  Type("Text121", "2");
  Type("Text122", "10");
  Click("Command1");
  for (int k = 1; k <= 38; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Text(Abscissa(k)), k <= 20 ? std::to_string(100 * (k - 1)) : "");
    EXPECT_EQ(Text(Level(k)).empty(), k > 15);
    EXPECT_EQ(Text(Velocity(k)).empty(), k > 15);
    EXPECT_EQ(Text(Scour(k)).empty(), k > 15);
  }
  // Section 20 is computed, only not shown.
  EXPECT_TRUE(State().scourComputed[20]);
}

// The decisions on what the window does with data the method has no answer for.
TEST_F(MixedReachRun, RefusesOrStopsWithAMessageAndKeepsWhatWasComputed) {
  struct Case {
    const char* name;
    Texts typed;        // after a first complete run with a 10 mm bed
    bool pressSection;  // "(Y?)" on the last row before the run
    Texts shown;
  };
  const Case cases[] = {
      {"a negative diameter",
       {{"Text122", "-5"}},
       false,
       {{"Label5", "El diámetro Dmm no puede ser negativo. No se calculó la socavación"},
        {Scour(2), "0.86"},
        {Level(3), "102.16"}}},
      {"a diameter with the roughness refused last",
       {{"Text31", ""}},
       true,
       {{"Label26", "Falta la Rugosidad"},
        {"Label5",
         "La rugosidad n es cero: no se calculó la socavación. Oprima (Y?) con una "
         "rugosidad válida"},
        {Scour(4), "-0.52"},
        {Level(4), "102.00"}}},
      {"a level below the bed",
       {{"Text121", "-1"}},
       false,
       {{"Label5",
         "En la sección 4 el nivel del perfil queda en el fondo o fuera de la sección: "
         "el perfil se detuvo allí. Revise Yfinal"},
        {Level(4), "102.00"},
        {Scour(1), "0.86"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunMixedReachFromTwoMetres();
    for (const auto& [box, text] : c.typed) Type(box, text);
    if (c.pressSection) Click("Command2");
    Click("Command1");
    ExpectTexts(c.shown);
  }
}

// Stations numbered the river's way fall downstream: the run does not march reaches of negative
// length, and says which section breaks the order; the table stays as it was.
TEST_F(Form3Window, AbscissasThatFallDownstreamAreRefusedBeforeTheRun) {
  Open({TrapezoidSection(1, 3, 1000, 101.0, mildSlope),
        TrapezoidSection(2, 3, 500, 100.75, mildSlope),
        TrapezoidSection(3, 3, 0, 100.5, mildSlope)});
  ComputeSections(3);
  Type("Text121", "2");
  Click("Command1");
  ExpectTexts({{"Label5",
                "Las abscisas deben crecer aguas abajo: la sección 2 tiene abscisa 500, menor que "
                "la de la sección 1 (1000)."},
               {Level(3), ""},
               {Level(1), ""}});
}

// A run's own message (a refused diameter, a stop at a section) is cleared by the next run that
// has none, so that it never stands beside a table it does not describe; "Incluya Y final" is
// left in place as the window always has.
TEST_F(MixedReachRun, ARunWithoutMessageClearsTheMessageOfAnEarlierRun) {
  struct Case {
    const char* name;
    Texts refused;  // typed for the second run
    const char* kept;
  };
  const Case cases[] = {
      {"negative diameter", {{"Text122", "-5"}}, ""},
      {"level below the bed", {{"Text121", "-1"}}, ""},
      {"Yfinal missing", {{"Text121", ""}}, "Incluya Y final"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunMixedReachFromTwoMetres();
    for (const auto& [box, text] : c.refused) Type(box, text);
    Click("Command1");
    ASSERT_NE(Text("Label5"), "");
    Type("Text121", "2");
    Type("Text122", "20");
    Click("Command1");
    ExpectTexts({{"Label5", c.kept}, {Level(4), "102.00"}});
    EXPECT_NE(Text(Scour(4)), "-0.52") << "the second diameter's scour is shown";
  }
}

TEST_F(Form3Window, StopsAtASectionWithoutCriticalDepthAndShowsTheSectionsMarched) {
  // Section 2 is a 0.25 m deep strip on the slope 0.5: its 12 m3/s stay supercritical with the
  // section full.
  Open({TrapezoidSection(1, 3, 0, 101.0, mildSlope), TrapezoidSection(2, 3, 10000, 100.6, 0.5, 2),
        TrapezoidSection(3, 3, 20000, 100.0, mildSlope)});
  ComputeSections(2);
  EXPECT_EQ(Text("Text61"), "Yc>h");
  Next();
  Click("Command2");
  Type("Text121", "2");
  Type("Text122", "10");
  Click("Command1");
  ExpectTexts({{"Label5",
                "En la sección 2 la profundidad crítica queda por encima del cauce "
                "(Yc>h): el perfil se detuvo allí"},
               {Level(3), "102.00"},
               {Scour(3), "-0.52"},
               {Level(1), ""},
               {Velocity(1), ""}});
}

// A Yfinal of 10^15 m on a one-section reach (no reach to march): its level is out of scale and
// the profile's message label says so; the section phase's label is left alone.
TEST_F(Form3Window, SaysAProfileResultOutOfScaleInTheProfileMessageLabel) {
  Open({TrapezoidSection(1, 1, 0, 100.0, mildSlope)});
  Click("Command2");
  Type("Text121", "1e15");
  Click("Command1");
  ExpectTexts({{"Label5", "Los resultados quedan fuera de escala. Revise los datos."},
               {"Label26", "Sistema métrico"},
               {Level(1), ""},
               {Velocity(1), "0.00"}});
}

// After a run, a "(Y?)" press whose bank-full level is out of scale speaks in the sections'
// message label, as before any run; the profile's label keeps what the run said.
TEST_F(Form3Window, SaysASectionOutOfScaleAfterARunInTheSectionsMessageLabel) {
  Open({TrapezoidSection(1, 1, 0, 100.0, mildSlope)});
  Click("Command2");
  Type("Text121", "2");
  Click("Command1");
  ASSERT_EQ(Text("Label5"), "");
  Type("Text25", "1e16");  // the top row's elevation
  Click("Command2");
  ExpectTexts({{"Label26", "Los resultados quedan fuera de escala. Revise los datos."},
               {"Label5", ""},
               {"Text43", ""}});
}

TEST_F(Form3Window, RefusesASectionCountAboveFiftyBeforeComputingAnything) {
  Open(MixedReach());
  Type("Text42", "51");
  Click("Command2");
  ExpectTexts({{"Label26", "El número de secciones debe estar entre 1 y 50"},
               {"Text43", ""},
               {"Text55", ""},
               {"Command2", "(Y?)"}});
}

// The plot of the run: bed, water surface and scoured bed of each section equal to the table the
// window shows, to its last digit, along the abscissas of the sections.
TEST_F(Form3Window, PlotsTheProfileAndTheScouredBedOfTheTable) {
  Open(MixedReach());
  ComputeSections(4);
  const auto& source = dynamic_cast<const PlotSource&>(*window);
  const std::optional<PlotModel> section = source.Plot();
  ASSERT_TRUE(section);  // the last section computed
  EXPECT_EQ(SeriesNames(*section).front(), "seccion");
  Type("Text121", "2");
  Type("Text122", "10");
  Click("Command1");
  const std::optional<PlotModel> plot = source.Plot();
  ASSERT_TRUE(plot);
  EXPECT_EQ(SeriesNames(*plot), (std::vector<std::string>{"fondo", "agua", "normal", "critica",
                                                          "banca", "socavacion"}));
  const PlotSeries& bed = SeriesNamed(*plot, "fondo");
  const PlotSeries& water = SeriesNamed(*plot, "agua");
  const PlotSeries& scoured = SeriesNamed(*plot, "socavacion");
  ASSERT_EQ(bed.points.size(), 4U);
  ASSERT_EQ(water.points.size(), 4U);
  ASSERT_EQ(scoured.points.size(), 4U);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const PlotPoint& b = bed.points[k - 1];
    EXPECT_EQ(common::FormatGeneral(b.x), Text(Abscissa(k)));
    EXPECT_EQ(common::FormatFixed(water.points[k - 1].y, "0.00"), Text(Level(k)));
    EXPECT_EQ(scoured.points[k - 1].x, b.x);
    // A negative Ys (sections 3 and 4) leaves the bed where it is.
    EXPECT_EQ(common::FormatFixed(b.y - scoured.points[k - 1].y, "0.00"),
              common::FormatFixed(std::max(0.0, common::ReadNumber(Text(Scour(k)))), "0.00"));
  }
  EXPECT_EQ(bed.points[0].y, 101.5);
}

// A negative scour depth is printed as computed, and the report says beside it that such a flow
// does not scour its bed: only for the sections whose Ys on show is below zero, and only once the
// run has computed a scour at all.
TEST_F(Form3Window, TheReportNotesEveryNegativeScourDepthOnShow) {
  const std::string note =
      "m, negativa, se da tal como se calculó: un flujo así no socava su lecho.";
  struct Case {
    const char* name;
    const char* diameter;  // Text122 for the run
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"no diameter, no scour computed", "", {}},
      {"a 10 mm bed: sections 3 and 4 negative, 1 and 2 positive",
       "10",
       {"Sección 3: Ys = -0.14 " + note, "Sección 4: Ys = -0.52 " + note}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(MixedReach());
    ComputeSections(4);
    Type("Text121", "2");
    Type("Text122", c.diameter);
    Click("Command1");
    EXPECT_EQ(BuildReport(dynamic_cast<const WindowBase&>(*window)).resultNotes, c.notes);
  }
}

}  // namespace
}  // namespace orvandel::ui
