#include "ui/form5/form5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/form5/form5_test_support.h"

namespace orvandel::ui {
namespace {

using common::NavigatorMove;

TEST_F(Form5Window, OpensOnTheFirstRowWithItsHelpTextAndFigures) {
  Open({ExampleSection(), ExampleSection(2)});
  EXPECT_TRUE(storeErrors.empty());
  EXPECT_EQ(window->Caption(), "Orvandel.   Cauces Naturales");
  ExpectTexts({{"Data1", "Flujo uniforme"},
               {"Command1", "Q?"},
               {"Command2", "Y?"},
               {"Command3", "Salir"},
               {"Label26", "Sistema métrico"},
               {"Label20", ""},
               {"Label21", ""},
               {"Picture1", "Cauces1.wmf"},
               {"Picture2", "SUMMER.wmf"},
               {"Text40", "1"},
               {"Text42", "3"},
               {"Text5", "102"},
               {"Text31", "0.03"},
               {"Text33", "20"},
               {"Text7", ""}});
  EXPECT_EQ(Text("Label25"),
            "Oprima (Q?) para calcular el caudal y las características hidráulicas del cáuce." +
                std::string(130, ' ') +
                "Oprima (Y?) para calcular la Profundidad Normal y las características "
                "hidráulicas del cáuce.");
  EXPECT_EQ(window->Navigator()->currentRow, 0);
  EXPECT_EQ(window->Navigator()->rowCount, 2);
}

TEST_F(Form5Window, PlacesTheTableAndResultColumnsWithTheirColours) {
  Open({ExampleSection()});
  struct Place {
    const char* name;
    int left, top, width;
    common::Color back;
  };
  const common::Color orange = common::Rgb(255, 224, 192), magenta = common::Rgb(255, 192, 255),
                      red = common::Rgb(255, 192, 192), green = common::Rgb(192, 255, 192);
  const Place places[] = {
      {"Text1", 6960, 1560, 735, orange},         {"Text2", 7800, 1560, 615, orange},
      {"Text29", 6960, 6600, 735, orange},        {"Text30", 7800, 6600, 615, orange},
      {"Text31", 9360, 1200, 780, magenta},       {"Text34", 11040, 1560, 780, magenta},
      {"Text41", 9360, 1920, 780, red},           {"Text49", 9360, 3360, 780, red},
      {"Text51", 9360, 3720, 780, green},         {"Text52", 10200, 3720, 780, green},
      {"Text35", 11040, 3720, 780, green},        {"Text64", 10200, 5880, 780, green},
      {"Text42", 7920, 120, 615, common::kWhite}, {"Text40", 7920, 600, 615, common::kWhite},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const common::Control& box = Control(p.name);
    EXPECT_EQ(box.Kind(), common::ControlKind::TextBox);
    EXPECT_EQ(box.geometry.left, p.left);
    EXPECT_EQ(box.geometry.top, p.top);
    EXPECT_EQ(box.geometry.width, p.width);
    EXPECT_EQ(box.back, p.back);
  }
  EXPECT_EQ(Control("Label26").geometry.left, 9360);
  EXPECT_EQ(Control("Label26").fore, common::Rgb(255, 0, 0));
  EXPECT_EQ(Control("Label25").fore, common::Rgb(255, 0, 0));
  EXPECT_EQ(Control("Picture1").geometry.top, 2160);
  EXPECT_EQ(Control("Data1").geometry.top, 6480);
  EXPECT_EQ(Control("Command2").geometry.left, 9840);
  EXPECT_EQ(Control("Command3").geometry.left, 10560);
}

// One request on the example section: what is typed, the button pressed, and every text the
// window then shows.
struct Request {
  const char* name;
  Texts typed;
  const char* button;
  Texts shown;
};

const std::vector<Request>& Requests() {
  static const std::vector<Request> requests = {
      {"discharge at a depth inside the banks",
       {{"Text55", "1.5"}},
       "Command1",
       {{"Text51", "3.63"},
        {"Text53", "101.50"},
        {"Text57", "6.00"},
        {"Text59", "0.81"},
        {"Text61", "0.92"},
        {"Text63", "0.30"},
        {"Text43", "102.00"},
        {"Text45", "8.00"},
        {"Text47", "2.00"},
        {"Text49", "7.83"},
        {"Label26", "Sistema métrico"},
        {"Command1", "(Q?)"},
        {"Command2", "?"},
        {"Picture1", "Cauces1.wmf"},
        {"Label20", ""},
        {"Label21", ""}}},
      {"normal depth for a discharge inside the banks",
       {{"Text51", "3.0"}},
       "Command2",
       {{"Text55", "1.40"},
        {"Text53", "101.40"},
        {"Text57", "5.58"},
        {"Text59", "0.77"},
        {"Text61", "0.85"},
        {"Text63", "0.29"},
        {"Text49", "7.83"},
        {"Command1", "?"},
        {"Command2", "(Y?)"},
        {"Label26", "Sistema métrico"}}},
      {"depth exactly at bank-full stays inside the banks",
       {{"Text55", "2"}},
       "Command1",
       {{"Text51", "7.83"},
        {"Text53", "102.00"},
        {"Text57", "8.00"},
        {"Label26", "Sistema métrico"},
        {"Text52", ""}}},
      {"a millimetre above bank-full overflows",
       {{"Text55", "2.001"}},
       "Command1",
       {{"Label26", "HAY DESBORDAMIENTO"}, {"Text53", "102.00"}, {"Text37", "0.00"}}},
      {"supercritical with the section full",
       {{"Text32", "0.02"}, {"Text51", "30"}},
       "Command2",
       {{"Text49", "35.01"},
        {"Text55", "1.89"},
        {"Text61", "Yc>h"},
        {"Label26", "Sistema métrico"}}},
      {"overflow for a depth",
       {{"Text55", "2.5"}},
       "Command1",
       {{"Label26", "HAY DESBORDAMIENTO"},
        {"Label20", "B"},
        {"Label21", "n"},
        {"Picture1", "C:\\programas\\figuras\\Cauces.wmf"},
        {"Text51", "18.14"},
        {"Text57", "21.00"},
        {"Text59", "0.99"},
        {"Text55", "2.5"},
        {"Text52", "15.92"},
        {"Text35", "2.22"},
        {"Text60", "1.30"},
        {"Text39", "0.37"},
        {"Text58", "9.00"},
        {"Text38", "12.00"},
        {"Text53", "102.50"},
        {"Text54", "102.50"},
        {"Text36", "102.50"},
        {"Text56", "2.50"},
        {"Text37", "0.50"},
        {"Text61", "1.76"},
        {"Text62", "1.67"},
        {"Text64", "0.36"},
        {"Text63", "***"},
        {"Command1", "(Q?)"},
        {"Command2", "?"}}},
      {"overflow for a discharge",
       {{"Text51", "15"}},
       "Command2",
       {{"Label26", "HAY DESBORDAMIENTO"},
        {"Picture1", "Cauces.wmf"},
        {"Text51", "15"},
        {"Text55", "2.38"},
        {"Text53", "102.38"},
        {"Text57", "20.75"},
        {"Text59", "0.96"},
        {"Text52", "13.61"},
        {"Text35", "1.39"},
        {"Text63", "***"}}},
      {"overflow without a flood plain",
       {{"Text33", "8"}, {"Text51", "10"}},
       "Command2",
       {{"Picture1", "C:\\programas\\figuras\\Cauces2.wmf"},
        {"Text55", "2.16"},
        {"Text52", "10.00"},
        {"Text35", "0.00"},
        {"Text39", "0.00"},
        {"Text37", "---"},
        {"Text36", "---"},
        {"Text54", "102.16"},
        {"Text38", "0.00"}}},
  };
  return requests;
}

TEST_F(Form5Window, AnswersEachRequestOnTheExampleSection) {
  for (const Request& request : Requests()) {
    SCOPED_TRACE(request.name);
    Open({ExampleSection()});
    Type(request.typed);
    Press(request.button);
    ExpectTexts(request.shown);
    window.reset();
  }
}

TEST_F(Form5Window, InBankResultLeavesTheSplitDisplayEmpty) {
  Open({ExampleSection()});
  Type({{"Text55", "2.5"}});
  Press("Command1");
  ASSERT_EQ(Text("Text52"), "15.92");
  Type({{"Text51", "3.0"}});
  Press("Command2");
  for (const std::string& box : SplitBoxes()) EXPECT_EQ(Text(box), "") << box;
  ExpectTexts({{"Label20", ""}, {"Label21", ""}, {"Text33", "20"}, {"Text34", "0.05"}});
}

TEST_F(Form5Window, TheDepthFoundForADischargeGivesItBack) {
  Open({ExampleSection()});
  Type({{"Text55", "1.5"}});
  Press("Command1");
  ASSERT_EQ(Text("Text51"), "3.63");
  Type({{"Text51", "3.635"}});
  Press("Command2");
  EXPECT_EQ(Text("Text55"), "1.50");
}

// A refused request: what is typed, the button, and the message; the flow results and bank-full
// figures then keep what the last accepted request showed.
struct Refusal {
  const char* name;
  Texts typed;
  const char* button;
  const char* message;
};

TEST_F(Form5Window, RefusesIncompleteOrInconsistentDataWithAMessage) {
  const Refusal refusals[] = {
      {"no width at row 2", {{"Text4", ""}}, "Command1", "Defina la sección transversal"},
      {"no width at row 2 before roughness and slope",
       {{"Text4", ""}, {"Text31", ""}, {"Text32", ""}},
       "Command2",
       "Defina la sección transversal"},
      {"roughness blank", {{"Text31", ""}}, "Command2", "Falta la Rugosidad"},
      {"roughness with a decimal comma", {{"Text31", "0,03"}}, "Command1", "Falta la Rugosidad"},
      {"slope blank", {{"Text32", ""}}, "Command1", "Falta la Pendiente"},
      {"two rows at one elevation",
       {{"Text5", "101"}},
       "Command1",
       "Revise las cotas Zi. Hay un error"},
      {"a width narrower than the one below",
       {{"Text6", "3"}},
       "Command2",
       "Revise los anchos Ti. Hay un error"},
      {"negative roughness",
       {{"Text31", "-0.03"}},
       "Command1",
       "La Rugosidad debe ser un número positivo"},
      {"negative slope",
       {{"Text32", "-0.001"}},
       "Command2",
       "La Pendiente debe ser un número positivo"},
      {"negative width",
       {{"Text2", "-1"}},
       "Command1",
       "Revise los anchos Ti. No pueden ser negativos"},
      {"section number past 50",
       {{"Text40", "51"}},
       "Command1",
       "El número de sección debe estar entre 0 y 50"},
      {"negative section number",
       {{"Text40", "-1"}},
       "Command2",
       "El número de sección debe estar entre 0 y 50"},
      {"negative depth",
       {{"Text55", "-1"}},
       "Command1",
       "La profundidad Y debe ser un número positivo"},
      {"negative discharge",
       {{"Text51", "-3"}},
       "Command2",
       "El caudal Q debe ser un número positivo"},
      {"overflow without flood-plain width",
       {{"Text55", "2.5"}, {"Text33", ""}},
       "Command1",
       "Incluya: Ancho (B) y Rugosidad (n) de la zona inundable"},
      {"overflow without flood-plain roughness",
       {{"Text51", "15"}, {"Text34", ""}},
       "Command2",
       "Incluya: Ancho (B) y Rugosidad (n) de la zona inundable"},
      {"flood plain narrower than the channel",
       {{"Text55", "2.5"}, {"Text33", "7.99"}},
       "Command1",
       "El ancho B no puede ser menor que Tn. Ver Figura"},
      {"negative flood-plain width",
       {{"Text51", "15"}, {"Text33", "-20"}},
       "Command2",
       "El ancho B no puede ser menor que Tn. Ver Figura"},
      {"negative flood-plain roughness",
       {{"Text51", "15"}, {"Text34", "-0.05"}},
       "Command2",
       "La rugosidad n de la zona inundable debe ser un número positivo"},
      {"widths whose discharge overflows",
       {{"Text4", "1e300"}, {"Text6", "1.5e300"}, {"Text51", "1"}},
       "Command2",
       "Revise los datos de la sección: hay valores fuera de escala"},
      {"flood plain whose discharge overflows",
       {{"Text55", "2.5"}, {"Text33", "1e300"}},
       "Command1",
       "Revise los datos de la sección: hay valores fuera de escala"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    Open({ExampleSection()});
    Type({{"Text55", "1.5"}});
    Press("Command1");
    Texts before;
    for (const auto& entry : Snapshot(ResultBoxes())) {
      bool typed = false;
      for (const auto& t : refusal.typed) typed = typed || t.first == entry.first;
      if (!typed) before.push_back(entry);
    }
    Type(refusal.typed);
    Press(refusal.button);
    EXPECT_EQ(Text("Label26"), refusal.message);
    ExpectTexts(before);
    window.reset();
  }
}

TEST_F(Form5Window, OverflowRefusalKeepsTheFloodPlainPromptAndFigure) {
  Open({ExampleSection()});
  Type({{"Text55", "2.5"}, {"Text34", ""}});
  Press("Command1");
  ExpectTexts({{"Label20", "B"},
               {"Label21", "n"},
               {"Picture1", "C:\\programas\\figuras\\Cauces.wmf"},
               {"Text52", ""}});
  Type({{"Text34", "0.05"}});
  Press("Command1");
  ExpectTexts({{"Label26", "HAY DESBORDAMIENTO"}, {"Text51", "18.14"}});
}

TEST_F(Form5Window, BlankDepthChangesOnlyTheCaptionsAndTheBankfullFigures) {
  Open({ExampleSection()});
  Type({{"Text51", "3.0"}});
  Press("Command2");
  const Texts flow = Snapshot({"Text51", "Text53", "Text57", "Text59", "Text61", "Text63"});
  Type({{"Text55", ""}, {"Text7", "103"}, {"Text8", "12"}, {"Text52", "stale"}});
  Press("Command1");
  ExpectTexts({{"Command1", "(Q?)"},
               {"Command2", "?"},
               {"Label26", "Sistema métrico"},
               {"Text43", "103.00"},
               {"Text45", "12.00"},
               {"Text52", ""}});
  ExpectTexts(flow);
}

TEST_F(Form5Window, LastSectionDisarmsBothButtonsAfterAnInBankResult) {
  Open({ExampleSection(5, 5)});
  Type({{"Text55", "1.5"}});
  Press("Command1");
  ExpectTexts({{"Text51", "3.63"}, {"Command1", ""}, {"Command2", ""}});

  // The blank "Q?" does nothing at all.
  Type({{"Text55", "1.0"}, {"Text52", "stale"}});
  Press("Command1");
  ExpectTexts({{"Text51", "3.63"}, {"Text52", "stale"}});

  // The blank "Y?" still reloads the section: bank-full figures refreshed, split cleared, and
  // nothing else computed.
  Type({{"Text7", "103"}, {"Text8", "12"}, {"Label26", "otro"}});
  Press("Command2");
  ExpectTexts({{"Text43", "103.00"},
               {"Text45", "12.00"},
               {"Text47", "3.00"},
               {"Text52", ""},
               {"Text51", "3.63"},
               {"Text55", "1.0"},
               {"Label26", "otro"},
               {"Command1", ""},
               {"Command2", ""}});

  // And it still reports a section it refuses.
  Type({{"Text31", ""}});
  Press("Command2");
  EXPECT_EQ(Text("Label26"), "Falta la Rugosidad");
}

TEST_F(Form5Window, LastSectionIsJudgedByTheNumberAsTyped) {
  struct Case {
    const char* name;
    const char* secId;
    const char* sections;
    const char* captions;  // of Command1 after an in-bank "Q?"
  };
  const Case cases[] = {
      {"below the count, rounding up to it", "4.6", "5", "(Q?)"},
      {"a half rounding down, at the count", "4.5", "4.5", ""},
      {"past the last slot by a half", "50.5", "50", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({ExampleSection()});
    Type({{"Text40", c.secId}, {"Text42", c.sections}, {"Text55", "1.5"}});
    Press("Command1");
    ExpectTexts({{"Text51", "3.63"}, {"Command1", c.captions}});
    window.reset();
  }
}

TEST_F(Form5Window, ATableRefusedByItsRowsStillClearsTheSplit) {
  struct Case {
    const char* name;
    Texts typed;
    const char* message;
    bool splitCleared;
  };
  const Case cases[] = {
      {"two rows at one elevation", {{"Text5", "101"}}, "Revise las cotas Zi. Hay un error", true},
      {"a width narrower than the one below",
       {{"Text6", "3"}},
       "Revise los anchos Ti. Hay un error",
       true},
      {"roughness blank", {{"Text31", ""}}, "Falta la Rugosidad", false},
      {"no width at row 2", {{"Text4", ""}}, "Defina la sección transversal", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({ExampleSection()});
    Type({{"Text55", "2.5"}});
    Press("Command1");
    ASSERT_EQ(Text("Text52"), "15.92");
    Type(c.typed);
    Press("Command1");
    EXPECT_EQ(Text("Label26"), c.message);
    EXPECT_EQ(Text("Text52"), c.splitCleared ? "" : "15.92");
    EXPECT_EQ(Text("Label20"), c.splitCleared ? "" : "B");
    EXPECT_EQ(Text("Text49"), "7.83") << "the bank-full figures keep the last accepted table";
    window.reset();
  }
}

TEST_F(Form5Window, OverflowOnTheLastSectionKeepsBothButtons) {
  Open({ExampleSection(5, 5)});
  Type({{"Text55", "2.5"}});
  Press("Command1");
  ExpectTexts({{"Text51", "18.14"}, {"Command1", "(Q?)"}, {"Command2", "?"}});
  Type({{"Text51", "3.0"}});
  Press("Command2");
  ExpectTexts({{"Text55", "1.40"}, {"Command1", ""}, {"Command2", ""}});
}

TEST_F(Form5Window, ResultsReachTheRowWhenTheNavigatorMovesOn) {
  SheetRow second = ExampleSection(2);
  second["z3"] = Cell::Number(103);
  Open({ExampleSection(), second});
  Type({{"Text55", "2.5"}});
  Press("Command1");
  Move(NavigatorMove::Next);

  // The second row is shown; the four split boxes without a column keep the first row's split.
  ExpectTexts({{"Text40", "2"},
               {"Text5", "103"},
               {"Text52", ""},
               {"Text51", ""},
               {"Text54", "102.50"},
               {"Text36", "102.50"},
               {"Text56", "2.50"},
               {"Text38", "12.00"}});

  EXPECT_EQ(Saved(0, "Caudal"), Cell::Number(18.14));
  EXPECT_EQ(Saved(0, "caudal cp"), Cell::Number(15.92));
  EXPECT_EQ(Saved(0, "prof lli"), Cell::Number(0.5));
  EXPECT_EQ(Saved(0, "Zdesborde"), Cell::Number(102));
  EXPECT_EQ(Saved(0, "Q lleno"), Cell::Number(7.83));
  EXPECT_EQ(Saved(0, "Froude"), Cell::Text("***"));
  EXPECT_EQ(Saved(0, "Ycritica"), Cell::Number(1.76));
  EXPECT_EQ(Saved(0, "Profundidad"), Cell::Number(2.5));
  EXPECT_EQ(Saved(1, "Caudal"), Cell{});

  // Back on the first row, the computed values are shown again.
  Move(NavigatorMove::Previous);
  ExpectTexts({{"Text51", "18.14"}, {"Text63", "***"}, {"Text37", "0.5"}});

  // The next in-bank computation clears the split boxes without a column.
  Type({{"Text51", "3.0"}});
  Press("Command2");
  EXPECT_EQ(Text("Text54"), "");
  EXPECT_TRUE(storeErrors.empty());
}

TEST_F(Form5Window, SalirSavesTheRowOnScreenBeforeTheProgramEnds) {
  Open({ExampleSection()});
  Type({{"Text32", "0.02"}, {"Text51", "30"}});
  Press("Command2");
  Press("Command3");
  EXPECT_TRUE(window->Ended());
  EXPECT_EQ(hostEnds, 1);
  EXPECT_EQ(Saved(0, "Profundidad"), Cell::Number(1.89));
  EXPECT_EQ(Saved(0, "Ycritica"), Cell::Text("Yc>h"));
  EXPECT_EQ(Saved(0, "So"), Cell::Number(0.02));
}

TEST_F(Form5Window, ResultsShownWithADecimalCommaAreSavedAsNumbers) {
  Open({ExampleSection()});
  common::SetDecimalSeparator(',');
  Type({{"Text55", "1.5"}});
  Press("Command1");
  ExpectTexts({{"Text51", "3,63"}, {"Text53", "101,50"}});
  // The discharge shown with a comma reads back whole as the entry of the next request.
  Press("Command2");
  ExpectTexts({{"Text55", "1,50"}, {"Command2", "(Y?)"}});
  window->Close();
  EXPECT_EQ(Saved(0, "Caudal"), Cell::Number(3.63));
  EXPECT_EQ(Saved(0, "Zagua"), Cell::Number(101.5));
  EXPECT_EQ(Saved(0, "Profundidad"), Cell::Number(1.5));
}

TEST_F(Form5Window, WithoutItsSheetTheWindowStillComputesTypedValues) {
  Open({ExampleSection()}, "Otra");
  ASSERT_FALSE(storeErrors.empty());
  EXPECT_EQ(Text("Text1"), "");
  Type({{"Text40", "1"},
        {"Text42", "3"},
        {"Text1", "100"},
        {"Text2", "0"},
        {"Text3", "101"},
        {"Text4", "4"},
        {"Text5", "102"},
        {"Text6", "8"},
        {"Text31", "0.03"},
        {"Text32", "0.001"},
        {"Text55", "1.5"}});
  Press("Command1");
  EXPECT_EQ(Text("Text51"), "3.63");
  Move(NavigatorMove::Next);
  EXPECT_EQ(Text("Text51"), "3.63");
}

// A section a million metres wide and deep carries a discharge no box can show: the bank-full
// capacity and the discharge stay empty and the request ends with the out-of-scale message,
// which the next sound request replaces.
TEST_F(Form5Window, ResultsOutOfScaleLeaveTheirBoxesEmptyWithAMessage) {
  Open({ExampleSection()});
  Type({{"Text1", "0"},
        {"Text2", "1000000"},
        {"Text3", "1000000"},
        {"Text4", "2000000"},
        {"Text5", ""},
        {"Text6", ""},
        {"Text55", "500000"}});
  Press("Command1");
  ExpectTexts({{"Text47", "1000000.00"},
               {"Text49", ""},
               {"Text51", ""},
               {"Label26", "Los resultados quedan fuera de escala. Revise los datos."}});

  Type({{"Text1", "100"},
        {"Text2", "0"},
        {"Text3", "101"},
        {"Text4", "4"},
        {"Text5", "102"},
        {"Text6", "8"},
        {"Text55", "1.5"}});
  Press("Command1");
  ExpectTexts({{"Text49", "7.83"}, {"Text51", "3.63"}, {"Label26", "Sistema métrico"}});
}

}  // namespace
}  // namespace orvandel::ui
