// "profiles" and "uncertainty": each discharge's profile equals the window's own run with every
// section at that discharge, and the bands are seeded, the same whatever the threads, and follow
// the hydraulics of a wide channel (normal depth as n^0.6).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form3/scour_reach_workbook.h"
#include "tests/ui/profile_window/profile_workbook.h"
#include "ui/form1/form1.h"
#include "ui/form3/form3.h"
#include "ui/natural/flood_profiles.h"
#include "ui/natural/uncertainty_bands.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::cli {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::vector<std::string>> Rows(const std::filesystem::path& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

double Number(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Shown(const std::string& text) {
  return text.empty() ? "" : common::FormatFixed(Number(text), "0.00");
}

int Drive(common::Form& window, const std::string& script, std::string& err) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream errors;
  const int status = RunScript(window, in, out, errors);
  err = errors.str();
  return status;
}

// Every row's section pressed, the last one first typing `discharge` when given.
std::string PressAll(int rows, const std::string& dischargeBox, const std::string& discharge) {
  std::string script;
  for (int r = 0; r < rows; ++r) {
    if (r > 0) script += "move next\n";
    if (!discharge.empty()) script += "type " + dischargeBox + " " + discharge + "\n";
    script += "click Command2\n";
  }
  return script;
}

std::vector<ui::ReachRow> ProfileReach() {
  std::vector<ui::ReachRow> rows = {ui::RectangularSection(1, 3, 101.0, 0.001),
                                    ui::RectangularSection(2, 3, 100.6, 0.001),
                                    ui::RectangularSection(3, 3, 100.0, 0.001)};
  ui::SetAbscissas(rows, {0.0, 150.0, 400.0});
  return rows;
}

TEST(FloodProfiles, EachDischargeEqualsTheProfileWindowsOwnRunAtThatDischarge) {
  const std::vector<std::string> discharges = {"3", "6", "14"};
  store::TempFolder study;
  ui::WriteReachWorkbook(study.path(), ProfileReach());
  const std::filesystem::path csv = study.path() / "perfiles.csv";
  {
    ui::Form2 window(study.path());
    window.Load();
    std::string err;
    ASSERT_EQ(Drive(window,
                    PressAll(3, "", "") + "profiles " + csv.string() + " 3 6 14 --inicio 1.3\n" +
                        "plot " + (study.path() / "p.csv").string() + "\n",
                    err),
              exitOk)
        << err;
  }
  const auto rows = Rows(csv);
  ASSERT_EQ(rows.size(), 1u + 3u * 3u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"caudal_m3s", "seccion", "abscisa_m", "tipo",
                                               "cota_agua_m", "velocidad_ms", "socavacion_m"}));
  // The plot names each discharge once.
  const std::string plot = Read(study.path() / "p.csv");
  for (const char* series : {"agua_1,", "agua_2,", "agua_3,", "fondo,", "banca,"})
    EXPECT_NE(plot.find(series), std::string::npos) << series;

  for (std::size_t q = 0; q < discharges.size(); ++q) {
    SCOPED_TRACE("Q = " + discharges[q]);
    store::TempFolder single;
    ui::WriteReachWorkbook(single.path(), ProfileReach());
    ui::Form2 window(single.path());
    window.Load();
    std::string err;
    Drive(window, PressAll(3, "Text95", discharges[q]) + "type Text98 1.3\nclick Command1\n", err);
    for (int k = 1; k <= 3; ++k) {
      const auto& row = rows[1 + q * 3 + (k - 1)];
      EXPECT_EQ(row[0], discharges[q]);
      EXPECT_FALSE(row[4].empty()) << "section " << k;
      EXPECT_EQ(row[3], window.Box(ui::ProfileTypeBox(k)).Text());
      EXPECT_EQ(Shown(row[4]), window.Box(ui::ProfileLevelBox(k)).Text()) << "section " << k;
      EXPECT_EQ(Shown(row[5]), window.Box(ui::ProfileVelocityBox(k)).Text()) << "section " << k;
      EXPECT_EQ(row[6], "");
    }
  }
}

TEST(FloodProfiles, APlotAfterTheWindowChangedDrawsTheWindowsOwnResult) {
  store::TempFolder study;
  ui::WriteReachWorkbook(study.path(), ProfileReach());
  ui::Form2 window(study.path());
  window.Load();
  std::string err;
  ASSERT_EQ(Drive(window,
                  PressAll(3, "", "") + "profiles " + (study.path() / "perfiles.csv").string() +
                      " 3 6 --inicio 1.3\ntype Text98 1.3\nclick Command1\nplot " +
                      (study.path() / "p.csv").string() + "\n",
                  err),
            exitOk)
      << err;
  // One water surface, the window's own run, not the two of the study.
  const std::string plot = Read(study.path() / "p.csv");
  EXPECT_EQ(plot.find("agua_2,"), std::string::npos) << plot;
}

TEST(FloodProfiles, FactorsScaleEachSectionsOwnDischargeAndAStoppedProfileLeavesTheOthers) {
  std::vector<ui::ReachRow> reach = ProfileReach();
  reach[1]["Ancho Zi"] = ui::Cell::Number(2.0);  // narrower than the channel: refused overflow
  store::TempFolder folder;
  ui::WriteReachWorkbook(folder.path(), reach);
  const std::filesystem::path csv = folder.path() / "f.csv";
  ui::Form2 window(folder.path());
  window.Load();
  std::string err;
  ASSERT_EQ(Drive(window,
                  PressAll(3, "", "") + "profiles " + csv.string() + " 0.5 100 --factores\n", err),
            exitOk);
  const auto rows = Rows(csv);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1][0], "3");  // 6 m3/s x 0.5
  EXPECT_FALSE(rows[1][4].empty());
  EXPECT_EQ(rows[4][0], "600");
  EXPECT_TRUE(rows[4][4].empty());
  EXPECT_NE(err.find("aviso: Q × 100: Sección 2: "), std::string::npos) << err;
  EXPECT_EQ(err.find("Q × 0.5"), std::string::npos) << err;
}

TEST(FloodProfiles, ScourWindowsProfilesEqualItsOwnRunsWithScour) {
  const auto reach = [] {
    return std::vector<ui::ReachRow>{ui::TrapezoidSection(1, 3, 0, 101.0, ui::mildSlope),
                                     ui::TrapezoidSection(2, 3, 200, 100.9, ui::mildSlope),
                                     ui::TrapezoidSection(3, 3, 500, 100.75, ui::mildSlope)};
  };
  store::TempFolder study;
  ui::WriteScourWorkbook(study.path(), reach());
  const std::filesystem::path csv = study.path() / "s.csv";
  {
    ui::Form3 window(study.path());
    window.Load();
    std::string err;
    ASSERT_EQ(Drive(window,
                    PressAll(3, "", "") + "type Text122 10\nprofiles " + csv.string() +
                        " 8 12 20 --inicio 2\n",
                    err),
              exitOk)
        << err;
  }
  const auto rows = Rows(csv);
  ASSERT_EQ(rows.size(), 10u);
  const std::vector<std::string> discharges = {"8", "12", "20"};
  for (std::size_t q = 0; q < discharges.size(); ++q) {
    SCOPED_TRACE("Q = " + discharges[q]);
    store::TempFolder single;
    ui::WriteScourWorkbook(single.path(), reach());
    ui::Form3 window(single.path());
    window.Load();
    std::string err;
    Drive(
        window,
        PressAll(3, "Text51", discharges[q]) + "type Text121 2\ntype Text122 10\nclick Command1\n",
        err);
    for (int k = 1; k <= 3; ++k) {
      const auto& row = rows[1 + q * 3 + (k - 1)];
      EXPECT_FALSE(row[4].empty() || row[6].empty()) << "section " << k;
      EXPECT_EQ(Shown(row[4]), window.Box(ui::ReachLevelBox(k)).Text()) << "section " << k;
      EXPECT_EQ(Shown(row[5]), window.Box(ui::ReachVelocityBox(k)).Text()) << "section " << k;
      EXPECT_EQ(Shown(row[6]), window.Box(ui::ReachScourBox(k)).Text()) << "section " << k;
    }
  }
}

class Uncertainty : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::WriteReachWorkbook(folder.path(), ProfileReach());
    window = std::make_unique<ui::Form2>(folder.path());
    window->Load();
    std::string err;
    ASSERT_EQ(Drive(*window, PressAll(3, "", ""), err), exitOk);
  }
  int Study(const std::string& line) { return Drive(*window, line + "\n", err); }
  store::TempFolder folder;
  std::unique_ptr<ui::Form2> window;
  std::string err;
};

// After the window's own "Perfiles", a profile that stops at a section shows nothing of the
// window's run beyond it: the sections it never prepared have no level, velocity or type, and
// their discharge is the one asked for.
TEST(FloodProfiles, AStoppedProfileShowsNoFigureOfTheWindowsOwnRun) {
  std::vector<ui::ReachRow> reach = ProfileReach();
  reach[1]["Ancho Zi"] = ui::Cell::Number(2.0);  // narrower than the channel: refused overflow
  store::TempFolder folder;
  ui::WriteReachWorkbook(folder.path(), reach);
  const std::filesystem::path csv = folder.path() / "f.csv";
  ui::Form2 window(folder.path());
  window.Load();
  std::string err;
  ASSERT_EQ(Drive(window,
                  PressAll(3, "", "") + "type Text98 1.3\nclick Command1\nprofiles " +
                      csv.string() + " 600\n",
                  err),
            exitOk);
  ASSERT_FALSE(window.Box(ui::ProfileLevelBox(3)).Text().empty());
  const auto rows = Rows(csv);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1][0], "600");
  for (int k = 2; k <= 3; ++k) {
    SCOPED_TRACE("section " + std::to_string(k));
    EXPECT_EQ(rows[k][0], "600");
    EXPECT_EQ(rows[k][3], "");
    EXPECT_EQ(rows[k][4], "");
    EXPECT_EQ(rows[k][5], "");
  }
  EXPECT_NE(err.find("aviso: Q = 600 m³/s: Sección 2: "), std::string::npos) << err;
}

TEST_F(Uncertainty, TheSameSeedGivesTheSameBytesOnOneThreadAndOnFour) {
  const std::string options =
      " --muestras 300 --semilla 27 --n uniforme:0.8:1.2 --caudal triangular:0.8:1:1.3";
  const auto one = folder.path() / "uno.csv";
  const auto four = folder.path() / "cuatro.csv";
  ASSERT_EQ(Study("uncertainty " + one.string() + options + " --hilos 1"), exitOk) << err;
  ASSERT_EQ(Study("uncertainty " + four.string() + options + " --hilos 4"), exitOk) << err;
  EXPECT_EQ(Read(one), Read(four));
  const auto rows = Rows(one);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"seccion", "abscisa_m", "p05_m", "p50_m", "p95_m",
                                               "desborde"}));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_LT(Number(rows[k][2]), Number(rows[k][3]));
    EXPECT_LT(Number(rows[k][3]), Number(rows[k][4]));
  }
  const auto other = folder.path() / "otra.csv";
  ASSERT_EQ(Study("uncertainty " + other.string() +
                  " --muestras 300 --semilla 28 --n uniforme:0.8:1.2 --caudal "
                  "triangular:0.8:1:1.3"),
            exitOk);
  EXPECT_NE(Read(one), Read(other));
}

TEST_F(Uncertainty, AllSamplesEqualGiveTheSingleRunAndRefusedSamplesAreCounted) {
  const auto bands = folder.path() / "b.csv";
  const auto single = folder.path() / "p.csv";
  ASSERT_EQ(Study("uncertainty " + bands.string() + " --muestras 7 --semilla 1 --n uniforme:1:1"),
            exitOk);
  ASSERT_EQ(Study("profiles " + single.string() + " 1 --factores"), exitOk);
  const auto b = Rows(bands);
  const auto p = Rows(single);
  for (int k = 1; k <= 3; ++k) {
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(b[k][c], p[k][4]) << "section " << k;
  }
  // A start factor below zero half of the time: those samples stop and are said, not dropped.
  ASSERT_EQ(
      Study("uncertainty " + bands.string() + " --muestras 100 --semilla 3 --inicio uniforme:-1:1"),
      exitOk);
  EXPECT_NE(err.find("aviso: 50 de 100 muestras rechazadas"), std::string::npos) << err;
  EXPECT_NE(Study("uncertainty " + bands.string() + " --muestras 10 --semilla 3 --n normal:1:2"),
            exitOk);
}

// The section windows' normal depth: the same bytes on one thread and on four, the window's boxes
// as they were, and an input its request does not read refused.
TEST(SectionUncertaintyCommand, Form1sNormalDepthOnCopiesOfTheWindow) {
  store::TempFolder folder;
  ui::Form1 window;
  window.Load();
  std::string err;
  ASSERT_EQ(Drive(window,
                  "click Command1\ntype Text1 0.015\ntype Text2 0.001\ntype Text3 2\n"
                  "type Text4 1.5\ntype Text8 5\n",
                  err),
            exitOk);
  std::vector<std::string> before;
  for (const common::Control* control : window.Controls()) before.push_back(control->Text());
  const auto one = folder.path() / "uno.csv";
  const auto four = folder.path() / "cuatro.csv";
  const std::string options =
      " --muestras 200 --semilla 5 --n uniforme:0.8:1.2 --caudal "
      "lognormal:1:1.2";
  ASSERT_EQ(Drive(window, "uncertainty " + one.string() + options + " --hilos 1\n", err), exitOk)
      << err;
  ASSERT_EQ(Drive(window, "uncertainty " + four.string() + options + " --hilos 4\n", err), exitOk)
      << err;
  EXPECT_EQ(Read(one), Read(four));
  const auto rows = Rows(one);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"seccion", "abscisa_m", "p05_m", "p50_m", "p95_m",
                                               "desborde", "yn_p05_m", "yn_p50_m", "yn_p95_m"}));
  EXPECT_LT(Number(rows[1][6]), Number(rows[1][7]));
  std::vector<std::string> after;
  for (const common::Control* control : window.Controls()) after.push_back(control->Text());
  EXPECT_EQ(after, before);
  EXPECT_NE(Drive(window,
                  "uncertainty " + one.string() +
                      " --muestras 5 --semilla 1 --inicio "
                      "uniforme:0.9:1.1\n",
                  err),
            exitOk);
  EXPECT_NE(err.find("--inicio: Form1 no tiene ese dato"), std::string::npos) << err;
}

// A count no machine holds is refused before any sample runs and nothing is written: 2^31 samples
// would ask for some 20 GB, and 100000 threads end the program when the system refuses one.
TEST_F(Uncertainty, CountsBeyondTheirLimitsAreRefusedAndWriteNothing) {
  struct Case {
    const char* name;
    const char* options;
    const char* said;
  };
  const Case cases[] = {
      {"samples beyond the limit", "--muestras 2147483647 --semilla 1",
       "--muestras «2147483647»: se espera un número entero de 1 a 100000"},
      {"threads beyond the limit", "--muestras 10 --semilla 1 --hilos 100000",
       "--hilos «100000»: se espera un número entero de 1 a 256"},
  };
  const auto bands = folder.path() / "b.csv";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    err.clear();
    EXPECT_EQ(Study("uncertainty " + bands.string() + " " + c.options + " --n uniforme:0.9:1.1"),
              exitUsage);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(bands));
  }
}

// A channel 2,000 m wide: R is the depth within 0.1 %, so Yn = (Q n / (B sqrt S))^0.6.
TEST(UncertaintyLaw, NormalDepthGoesAsRoughnessToThePowerSixTenths) {
  std::vector<ui::ReachRow> rows;
  for (int s = 1; s <= 2; ++s) {
    ui::ReachRow row = ui::RectangularSection(s, 2, 101.0 - 0.2 * s, 0.001);
    for (int k = 1; k <= 4; ++k) row["t" + std::to_string(k)] = ui::Cell::Number(2000.0);
    row["Caudal"] = ui::Cell::Number(2000.0);
    rows.push_back(row);
  }
  ui::SetAbscissas(rows, {0.0, 200.0});
  store::TempFolder folder;
  ui::WriteReachWorkbook(folder.path(), rows);
  ui::Form2 window(folder.path());
  window.Load();
  std::string err;
  ASSERT_EQ(Drive(window, PressAll(2, "", ""), err), exitOk);
  const std::optional<ui::ReachScratch> reach = ui::ReachScratchOf(window);
  ASSERT_TRUE(reach);
  const auto n = ui::ParseDistribution("lognormal:1:1.5");
  ASSERT_TRUE(n);
  const profile::UncertaintyInput input =
      ui::UncertaintyInputOf(*reach, {{profile::UncertainInput::Roughness, *n}}, 10001, 2027, 4);
  const std::vector<double> factors = profile::SampleFactors(input);
  std::vector<profile::SampleOutcome> out(input.samples);
  profile::RunSamples(input, factors, 0, input.samples, out);
  const double bed = reach->state->sections[2].elevation[1];
  const auto deviation = [](const std::vector<double>& v) {
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    double sum = 0.0;
    for (double x : v) sum += (x - mean) * (x - mean);
    return std::sqrt(sum / (v.size() - 1));
  };
  std::vector<double> lnN;
  std::vector<double> lnY;
  for (int i = 0; i < input.samples; ++i) {
    ASSERT_FALSE(out[i].Refused());
    lnN.push_back(std::log(factors[i]));
    lnY.push_back(std::log(out[i].level[2] - bed));
  }
  EXPECT_NEAR(deviation(lnY) / deviation(lnN), 0.6, 0.6 * 0.02);
  // The median maps through exactly: P50 of the level is the level at the median roughness.
  const profile::UncertaintyResult result = profile::Summarise(input, out);
  const double median = 1.0;
  const profile::SampleOutcome atMedian = profile::RunSample(input, &median);
  EXPECT_EQ(common::FormatFixed(result.bands[1].p50, "0.00"),
            common::FormatFixed(atMedian.level[2], "0.00"));
  ASSERT_EQ(result.ranking.size(), 1u);
  EXPECT_GT(result.ranking[0].levelShift_m, 0.0);
}

}  // namespace
}  // namespace orvandel::cli
