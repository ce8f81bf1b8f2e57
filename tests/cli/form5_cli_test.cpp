// The natural-channel window driven by the orvandel-cli program on a workbook of its own data
// folder, as a regression script would run it: the dumps it prints, then the saved rows.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form5/natural_channel_workbook.h"

namespace orvandel::ui {
namespace {

class Form5Driver : public ::testing::Test {
 protected:
  DriverRun Drive(const std::string& script) { return RunDriver(folder.path(), "Form5", script); }

  Cell Saved(int record, const std::string& column) const {
    return SavedCell(folder.path(), record, column);
  }

  store::TempFolder folder;
};

TEST_F(Form5Driver, ComputesTheExampleSectionRowByRowAndSavesEachRow) {
  WriteNaturalChannelWorkbook(folder.path(),
                              {ExampleSection(1), ExampleSection(2), ExampleSection(3)});
  const DriverRun run = Drive(
      "type Text55 1.5\nclick Command1\ndump\n"
      "type Text51 3.0\nclick Command2\ndump\n"
      "move next\ntype Text55 2.5\nclick Command1\ndump\n"
      "move next\ntype Text51 15\nclick Command2\ndump\n"
      "type Text33 7.99\nclick Command2\ndump\n"
      "type Text33 8\ntype Text51 10\nclick Command2\ndump\n"
      "click Command3\ndump\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps.size(), 6u);
  ExpectShows(run.dumps[0], {{"Text51", "3.63"},
                             {"Text53", "101.50"},
                             {"Text57", "6.00"},
                             {"Text59", "0.81"},
                             {"Text61", "0.92"},
                             {"Text63", "0.30"},
                             {"Text49", "7.83"},
                             {"Command1", "(Q?)"}});
  ExpectShows(run.dumps[1], {{"Text55", "1.40"}, {"Text57", "5.58"}, {"Command2", "(Y?)"}});
  ExpectShows(run.dumps[2], {{"Label26", "HAY DESBORDAMIENTO"},
                             {"Text51", "18.14"},
                             {"Text52", "15.92"},
                             {"Text35", "2.22"},
                             {"Text62", "1.67"},
                             {"Text63", "***"},
                             {"Picture1", "C:\\\\programas\\\\figuras\\\\Cauces.wmf"}});
  ExpectShows(run.dumps[3], {{"Text55", "2.38"}, {"Text57", "20.75"}, {"Text35", "1.39"}});
  ExpectShows(run.dumps[4], {{"Label26", "El ancho B no puede ser menor que Tn. Ver Figura"},
                             {"Text55", "2.38"},
                             {"Text35", ""}});
  ExpectShows(run.dumps[5], {{"Text55", "2.16"}, {"Text37", "---"}, {"Text35", "0.00"}});

  // Each row was saved when the run moved on from it; the last one by "Salir".
  EXPECT_EQ(Saved(0, "Caudal"), Cell::Number(3));
  EXPECT_EQ(Saved(0, "Profundidad"), Cell::Number(1.4));
  EXPECT_EQ(Saved(0, "Ycritica"), Cell::Number(0.85));
  EXPECT_EQ(Saved(1, "Caudal"), Cell::Number(18.14));
  EXPECT_EQ(Saved(1, "Froude"), Cell::Text("***"));
  EXPECT_EQ(Saved(2, "Profundidad"), Cell::Number(2.16));
  EXPECT_EQ(Saved(2, "prof lli"), Cell::Text("---"));
  EXPECT_EQ(Saved(2, "caudal lli"), Cell::Number(0));
  EXPECT_EQ(Saved(2, "ancho zi"), Cell::Number(8));
}

TEST_F(Form5Driver, ReportsRefusedDataInTheMessageLabel) {
  WriteNaturalChannelWorkbook(folder.path(), {ExampleSection()});
  const DriverRun run = Drive(
      "type Text31 \nclick Command2\ndump\n"
      "type Text31 0.03\ntype Text40 51\nclick Command1\ndump\n"
      "type Text40 1\ntype Text55 -1\nclick Command1\ndump\n"
      "type Text55 2.5\ntype Text34 \nclick Command1\ndump\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps.size(), 4u);
  ExpectShows(run.dumps[0], {{"Label26", "Falta la Rugosidad"}, {"Text43", ""}});
  ExpectShows(run.dumps[1], {{"Label26", "El número de sección debe estar entre 0 y 50"}});
  ExpectShows(run.dumps[2],
              {{"Label26", "La profundidad Y debe ser un número positivo"}, {"Text51", ""}});
  ExpectShows(run.dumps[3], {{"Label26", "Incluya: Ancho (B) y Rugosidad (n) de la zona inundable"},
                             {"Label20", "B"},
                             {"Text51", ""}});
}

TEST_F(Form5Driver, ImportsASurveyIntoTheRowAndRefusesABadOneChangingNothing) {
  WriteNaturalChannelWorkbook(folder.path(), {ExampleSection()});
  const std::filesystem::path period = folder.path() / "seccion.csv";
  const std::filesystem::path spanish = folder.path() / "sección es.csv";
  const std::filesystem::path bad = folder.path() / "mal.csv";
  std::ofstream(period) << "station,elevation\n0,106\n6,104\n10,103.5\n20,103\n22,101\n"
                           "24,100\n26,100\n28,102\n29.5,103.5\n32,102.5\n35,104\n40,105\n";
  std::ofstream(spanish) << "0;106\r\n6;104\r\n10;103,5\r\n20;103\r\n22;101\r\n24;100\r\n"
                            "26;100\r\n28;102\r\n29,5;103,5\r\n32;102,5\r\n35;104\r\n40;105\r\n";
  std::ofstream(bad) << "0;12\n4;10\n";
  const DriverRun run = Drive("import " + period.string() + "\ndump\nimport " + spanish.string() +
                              "\ndump\nimport " + bad.string() + "\ndump\n");
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.dumps.size(), 3u);
  ExpectShows(run.dumps[0],
              {{"Text7", "102.5"},
               {"Text10", "11.25"},
               {"Text15", "105"},
               {"Text16", "37"},
               {"Text17", ""},
               {"Label26", "Levantamiento de 12 puntos: 8 filas, error de área máximo 0.0 %"}});
  EXPECT_EQ(run.dumps[1], run.dumps[0]);
  EXPECT_EQ(run.dumps[2], "orvandel-cli: línea 5: " + bad.string() +
                              ": El levantamiento tiene menos de tres puntos");
  // The row keeps the last survey imported, as a normal close keeps what was typed.
  EXPECT_EQ(Saved(0, "z4"), Cell::Number(102.5));
  EXPECT_EQ(Saved(0, "t8"), Cell::Number(37));
  EXPECT_EQ(Saved(0, "Rugosidad"), Cell::Number(0.03));
}

}  // namespace
}  // namespace orvandel::ui
