// "standard-step FILE [options]": the standard-step profile of a reach window's prepared
// sections written as CSV, on a copy of the window's state: the window's boxes and workbook stay
// as they were, and a reach the method cannot run writes nothing and stops the run (status 2).
//
// The reach is the rectangular channel of the profile workbook (4 m wide, 6 m3/s, n = 0.015,
// critical depth 0.612 m).
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/profile_window/profile_workbook.h"
#include "ui/form1/form1.h"
#include "ui/profile_window/profile_window.h"

namespace orvandel::cli {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

double Number(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

const std::string kPrepare =
    "click Command2\nmove next\nclick Command2\nmove next\nclick Command2\ntype Text98 1.3\n";

class StandardStepCommand : public ::testing::Test {
 protected:
  void Reach(double slope, const std::vector<double>& abscissas = {0.0, 150.0, 400.0}) {
    std::vector<ui::ReachRow> rows = {ui::RectangularSection(1, 3, 101.0, slope),
                                      ui::RectangularSection(2, 3, 100.6, slope),
                                      ui::RectangularSection(3, 3, 100.0, slope)};
    ui::SetAbscissas(rows, abscissas);
    ui::WriteReachWorkbook(folder.path(), rows);
  }
  int Run(const std::string& script) {
    ui::Form2 window(folder.path());
    window.Load();
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunScript(window, in, out, errors);
    dumps = out.str();
    err = errors.str();
    return status;
  }
  store::TempFolder folder;
  std::filesystem::path file = folder.path() / "paso.csv";
  std::string dumps;
  std::string err;
};

TEST_F(StandardStepCommand, WritesEverySectionFromTheWindowsStartDepthAndLeavesTheWindowAlone) {
  Reach(0.001);
  ASSERT_EQ(Run(kPrepare + "dump\nstandard-step " + file.string() + "\ndump\n"), exitOk) << err;
  const std::vector<std::string> rows = Lines(file);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0],
            "seccion,abscisa_m,cota_agua_m,cota_energia_m,profundidad_m,velocidad_ms,froude,"
            "regimen,perdida_m");
  const std::vector<std::string> last = Fields(rows[3]);
  ASSERT_EQ(last.size(), 9u);
  EXPECT_EQ(last[0], "3");
  EXPECT_EQ(last[1], "400");
  EXPECT_EQ(last[4], "1.3");    // the window's start depth, read back exactly
  EXPECT_EQ(last[2], "101.3");  // its level on the bed at 100 m
  EXPECT_EQ(last[7], "subcritico");
  EXPECT_EQ(last[8], "");  // the boundary has no reach before it
  for (int k = 1; k <= 2; ++k) {
    const std::vector<std::string> row = Fields(rows[k]);
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[7], "subcritico");
    // Energy falls downstream by the loss of the reach below each section.
    const std::vector<std::string> below = Fields(rows[k + 1]);
    EXPECT_NEAR(Number(row[3]) - Number(below[3]), Number(row[8]), 0.0001) << k;
    // Velocity and depth of the rectangle: V = Q / (4 y).
    EXPECT_NEAR(Number(row[5]), 6.0 / (4.0 * Number(row[4])), 1e-12);
  }
  // The window's boxes are those it showed before.
  const std::size_t split = dumps.find('\n');
  EXPECT_EQ(dumps.substr(0, split + 1), dumps.substr(split + 1));
  EXPECT_EQ(err, "");
}

TEST_F(StandardStepCommand, OptionsChooseTheRegimeBoundariesAndCoefficients) {
  Reach(0.02, {0.0, 20.0, 50.0});
  ASSERT_EQ(Run(kPrepare + "standard-step " + file.string() +
                " --regimen supercritico --aguas-arriba normal --coeficientes 0:0\n"),
            exitOk)
      << err;
  const std::vector<std::string> rows = Lines(file);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Fields(rows[1])[7], "supercritico");
  EXPECT_EQ(Fields(rows[1])[8], "");  // the upstream boundary
  EXPECT_EQ(Fields(rows[3])[7], "supercritico");

  // The subcritical profile of a steep reach from critical depth at its outlet finds no root
  // upstream: the sections are set to critical depth, marked and said.
  ASSERT_EQ(Run(kPrepare + "standard-step " + file.string() + " --aguas-abajo critica\n"), exitOk);
  const std::vector<std::string> sub = Lines(file);
  ASSERT_EQ(sub.size(), 4u);
  EXPECT_EQ(Fields(sub[3])[7], "critico");
  EXPECT_EQ(Fields(sub[2])[7], "critico_sin_raiz");
  EXPECT_NEAR(Number(Fields(sub[2])[4]), 0.612, 0.001);
  EXPECT_NE(err.find("la sección 2 no tiene solución subcrítica"), std::string::npos) << err;
}

TEST_F(StandardStepCommand, RefusesALineItCannotUseAndWritesNothing) {
  Reach(0.001);
  const struct {
    const char* name;
    std::string script;
    std::string message;
  } cases[] = {
      {"no section prepared", "standard-step " + file.string() + "\n",
       "ninguna sección preparada con (Y?)"},
      {"a section not prepared", "click Command2\nstandard-step " + file.string() + "\n",
       "la sección 2 no se ha preparado con (Y?)"},
      {"no file", kPrepare + "standard-step\n", "«standard-step» necesita un archivo"},
      {"unknown regime", kPrepare + "standard-step " + file.string() + " --regimen lento\n",
       "valor «lento» no válido para «--regimen»"},
      {"depth not positive", kPrepare + "standard-step " + file.string() + " --aguas-abajo -1\n",
       "valor «-1» no válido para «--aguas-abajo»"},
      {"option without value", kPrepare + "standard-step " + file.string() + " --coeficientes\n",
       "«--coeficientes» necesita un valor"},
      {"abscissas not increasing",
       kPrepare + "type Text33 0\nstandard-step " + file.string() + "\n",
       "la abscisa de la sección 2 no es mayor que la de la sección 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.script), exitUsage);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  ui::Form1 form1;
  std::istringstream in("standard-step " + file.string() + "\n");
  std::ostringstream out, errors;
  EXPECT_EQ(RunScript(form1, in, out, errors), exitUsage);
  EXPECT_NE(errors.str().find("Form1 no calcula perfiles de un tramo"), std::string::npos);
}

}  // namespace
}  // namespace orvandel::cli
