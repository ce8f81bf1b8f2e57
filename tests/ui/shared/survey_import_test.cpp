#include "ui/shared/survey_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/form5/form5_test_support.h"

namespace orvandel::ui {
namespace {

using common::NavigatorMove;

// Left bank at 106 m, a sloping berm, a main channel with a 2 m flat bed at 100 m, an island up
// to 103.5 m, a secondary channel and the right bank at 105 m; lower ground outside both banks.
// Written the Spanish way: semicolons, decimal commas, a header.
constexpr const char* kSpanishSurvey =
    "Abscisa;Cota\n-5;103\n0;106\n6;104\n10;103,5\n20;103\n22;101\n24;100\n26;100\n28;102\n"
    "29,5;103,5\n32;102,5\n35;104\n40;105\n44;104,5\n";

// Every control's text, for checking that an import touched nothing it should not.
Texts AllTexts(const common::Form& window) {
  Texts texts;
  for (const common::Control* control : window.Controls())
    texts.emplace_back(control->Name(), control->Text());
  return texts;
}

TEST_F(Form5Window, ASurveyFillsTheTableOfTheRowAndReachesTheWorkbook) {
  Open({ExampleSection(), ExampleSection(2)});
  common::SetDecimalSeparator(',');
  Type({{"Text19", "110"}, {"Text20", "50"}});  // a stray row 10 the survey must clear
  const Texts before = AllTexts(*window);

  const SurveyImport result = ImportSurvey(*window, kSpanishSurvey, SurveyRefusal::InMessageLabel);
  EXPECT_TRUE(result.imported);
  EXPECT_EQ(result.message, "Levantamiento de 14 puntos: 8 filas, error de área máximo 0,0 %");
  const Texts table = {
      {"Text1", "100"},
      {"Text2", "2"},
      {"Text3", "101"},
      {"Text4", "5"},
      {"Text5", "102"},
      {"Text6", "7"},
      {"Text7", "102,5"},
      {"Text8", "8"},
      {"Text9", "103"},
      {"Text10", "11,25"},
      {"Text11", "103,5"},
      {"Text12", "24"},
      {"Text13", "104"},
      {"Text14", "29"},
      {"Text15", "105"},
      {"Text16", "37"},
      {"Text17", ""},
      {"Text18", ""},
      {"Text19", ""},
      {"Text20", ""},
      {"Text29", ""},
      {"Text30", ""},
      {"Label26", result.message},
  };
  ExpectTexts(table);
  // Nothing else changed.
  for (const auto& [name, text] : before) {
    const bool tableBox = name.starts_with("Text") && std::stoi(name.substr(4)) <= 30;
    if (!tableBox && name != "Label26") {
      EXPECT_EQ(Text(name), text) << name;
    }
  }

  // The window computes on the imported table: bank-full at the right bank's 105 m.
  Type({{"Text55", "1"}});
  Press("Command1");
  ExpectTexts({{"Text43", "105,00"}, {"Text45", "37,00"}, {"Text47", "5,00"}});

  Move(NavigatorMove::Next);
  EXPECT_EQ(Saved(0, "z4"), store::Cell::Number(102.5));
  EXPECT_EQ(Saved(0, "t5"), store::Cell::Number(11.25));
  EXPECT_EQ(Saved(0, "z8"), store::Cell::Number(105));
  EXPECT_EQ(Saved(0, "z10"), store::Cell{});
  EXPECT_EQ(Saved(1, "z4"), store::Cell{});
}

// The survey series of the window's plot, or nullptr.
const PlotSeries* SurveySeries(const std::optional<PlotModel>& plot) {
  if (!plot) return nullptr;
  for (const PlotSeries& series : plot->series)
    if (series.name == "levantamiento") return &series;
  return nullptr;
}

TEST_F(Form5Window, ThePlotShowsTheSurveyOverTheTableWhileTheTableHoldsIt) {
  Open({ExampleSection()});
  ASSERT_TRUE(ImportSurvey(*window, kSpanishSurvey, SurveyRefusal::InMessageLabel).imported);
  Type({{"Text55", "2"}});
  Press("Command1");
  const auto& source = dynamic_cast<const PlotSource&>(*window);
  const std::optional<PlotModel> plot = source.Plot();
  const PlotSeries* survey = SurveySeries(plot);
  ASSERT_NE(survey, nullptr);
  EXPECT_EQ(survey->legend, "Levantamiento");
  // The points between the bank tops (stations 0 to 40), about the axis of the water surface at
  // the top row, which spans stations 3 to 40.
  ASSERT_EQ(survey->points.size(), 12u);
  EXPECT_EQ(survey->points.front().x, -21.5);
  EXPECT_EQ(survey->points.front().y, 106.0);
  EXPECT_EQ(survey->points.back().x, 18.5);
  EXPECT_EQ(survey->points.back().y, 105.0);

  // A width typed by hand makes the table the engineer's own: the survey no longer shows.
  Type({{"Text4", "5.5"}});
  Press("Command1");
  const std::optional<PlotModel> edited = source.Plot();
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(SurveySeries(edited), nullptr);
}

TEST_F(Form5Window, ASurveyOfManyLevelsSaysItsAreaError) {
  Open({ExampleSection()});
  // A curved bed, steeper on the right: 60 levels up to the left bank top at 103 m.
  std::string csv;
  for (int k = 32; k >= 1; --k)
    csv += std::to_string(-k) + "," + std::to_string(100.0 + 3.0 * std::pow(k / 32.0, 2)) + "\n";
  csv += "0,100\n";
  for (int k = 1; k <= 30; ++k)
    csv += std::to_string(0.7 * k) + "," +
           std::to_string(100.0 + 3.2 * std::pow(0.7 * k / 20.0, 1.5)) + "\n";
  EXPECT_TRUE(ImportSurvey(*window, csv, SurveyRefusal::InMessageLabel).imported);
  EXPECT_EQ(Text("Label26"), "Levantamiento de 63 puntos: 15 filas, error de área máximo 0.5 %");
  EXPECT_EQ(Text("Text1"), "100");
  EXPECT_EQ(Text("Text29"), "103");
}

TEST_F(Form5Window, ARefusedSurveyChangesNoBoxAndSaysWhy) {
  Open({ExampleSection()});
  struct Case {
    std::string name;
    std::string csv;
    std::string message;
  };
  const Case cases[] = {
      {"two points", "0;12\n4;10\n", "El levantamiento tiene menos de tres puntos"},
      {"a line without two numbers", "x;z\n0;12\n4;diez\n8;12\n",
       "La línea 3 del levantamiento no tiene dos números, abscisa y cota"},
      {"stations going back", "x;z\n0;12\n4;10\n3;12\n",
       "Las abscisas retroceden en la línea 4 del levantamiento"},
      {"an infinite elevation", "0;12\n4;1e999\n8;12\n",
       "Número no válido en la línea 2 del levantamiento"},
      {"no bank on the right", "0;12\n4;11\n8;10\n",
       "El levantamiento no tiene un punto bajo entre dos orillas más altas"},
      {"lower bank top at 0", "0;0\n4;-2\n8;1\n",
       "La orilla más baja está en la cota 0, que la tabla toma por una fila vacía: desplace "
       "las cotas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Type({{"Label26", "Sistema métrico"}});
    const Texts before = AllTexts(*window);
    SurveyImport result = ImportSurvey(*window, c.csv, SurveyRefusal::ToCaller);
    EXPECT_FALSE(result.imported);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(AllTexts(*window), before);

    result = ImportSurvey(*window, c.csv, SurveyRefusal::InMessageLabel);
    EXPECT_EQ(Text("Label26"), c.message);
    Type({{"Label26", "Sistema métrico"}});
    EXPECT_EQ(AllTexts(*window), before);
  }
  const SurveyImport missing =
      ImportSurveyFile(*window, folder.path() / "no-such.csv", SurveyRefusal::ToCaller);
  EXPECT_EQ(missing.message, "No se puede leer el archivo del levantamiento");
}

TEST(SurveyImport, EveryWindowWithASectionTableTakesASurveyAndSaysItInItsMessageLabel) {
  struct Case {
    const char* window;
    const char* messageLabel;
  };
  const Case cases[] = {
      {"Form5", "Label26"}, {"Form2", "Label31"}, {"Form4", "Label31"}, {"Form3", "Label26"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    store::TempFolder folder;
    const std::unique_ptr<common::Form> window =
        CreateWindow(c.window, WindowOptions{folder.path()});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(HasSectionTable(*window));
    window->Find("Text29")->SetText("120");
    const SurveyImport result =
        ImportSurvey(*window, kSpanishSurvey, SurveyRefusal::InMessageLabel);
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(window->Find(c.messageLabel)->Text(), result.message);
    EXPECT_EQ(window->Find("Text9")->Text(), "103");
    EXPECT_EQ(window->Find("Text10")->Text(), "11.25");
    EXPECT_EQ(window->Find("Text29")->Text(), "");
  }
}

TEST(SurveyImport, OnlyWindowsWithASectionTableTakeASurvey) {
  const std::unique_ptr<common::Form> form1 = CreateWindow("Form1", WindowOptions{});
  ASSERT_NE(form1, nullptr);
  EXPECT_FALSE(HasSectionTable(*form1));
  const SurveyImport result = ImportSurvey(*form1, kSpanishSurvey, SurveyRefusal::InMessageLabel);
  EXPECT_FALSE(result.imported);
  EXPECT_EQ(result.message, "Esta ventana no tiene tabla de sección");
}

}  // namespace
}  // namespace orvandel::ui
