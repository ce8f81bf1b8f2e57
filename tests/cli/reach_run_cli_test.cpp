// The reach computed in one step ("run-reach") against the same reach pressed by hand in the
// driver: every box on screen and every cell saved equal, for the profile windows and the
// scour window, and the stops that end it at a section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form3/scour_reach_workbook.h"
#include "tests/ui/profile_window/profile_workbook.h"

namespace orvandel::ui {
namespace {

// The text a dump shows for a box.
std::string Shown(const std::string& dump, const std::string& box) {
  const std::string key = "\"" + box + "\":\"";
  const std::size_t at = dump.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  return dump.substr(start, dump.find('"', start) - start);
}

struct ReachCase {
  const char* name;
  const char* window;
  const char* start;     // the argument of run-reach
  const char* before;    // typed first, by hand as in one step
  const char* startBox;  // where the start depth goes
  int sections;
};

class ReachRunDriver : public ::testing::TestWithParam<ReachCase> {
 protected:
  // The same reach in both folders: three sections, the last on a flatter slope.
  void WriteReach(const std::filesystem::path& folder, const ReachCase& c) {
    if (std::string(c.window) == "Form3") {
      WriteScourWorkbook(folder, {TrapezoidSection(1, 3, 0, 101.0, mildSlope),
                                  TrapezoidSection(2, 3, 500, 100.75, mildSlope),
                                  TrapezoidSection(3, 3, 1000, 100.5, steepSlope)});
      return;
    }
    const bool canal = std::string(c.window) == "Form4";
    const std::string slope = canal ? "So" : "Si";
    std::vector<ReachRow> rows = {RectangularSection(1, 3, 101.0, 0.001, slope),
                                  RectangularSection(2, 3, 100.6, 0.001, slope),
                                  RectangularSection(3, 3, 100.0, 0.0003, slope)};
    SetAbscissas(rows, {0.0, 150.0, 400.0});
    WriteReachWorkbook(folder, rows, canal ? "Percanal" : "Persecc");
  }
  std::filesystem::path Workbook(const std::filesystem::path& folder, const ReachCase& c) {
    return std::string(c.window) == "Form3" ? ScourWorkbook(folder) : ReachWorkbook(folder);
  }

  store::TempFolder oneStep;
  store::TempFolder byHand;
};

TEST_P(ReachRunDriver, EqualsTheReachPressedByHandBoxForBoxAndCellForCell) {
  const ReachCase& c = GetParam();
  WriteReach(oneStep.path(), c);
  WriteReach(byHand.path(), c);
  // Run twice: the second finds "(Y?)" disarmed, opens the window afresh and does it again.
  const DriverRun run = RunDriver(
      oneStep.path(), c.window,
      std::string(c.before) + "run-reach " + c.start + "\ndump\nrun-reach " + c.start + "\ndump\n");
  ASSERT_EQ(run.status, 0) << (run.dumps.empty() ? "" : run.dumps.back());
  ASSERT_EQ(run.dumps.size(), 2u);
  const std::string depth = Shown(run.dumps[0], c.startBox);
  ASSERT_FALSE(depth.empty());

  std::string script = c.before;
  for (int k = 1; k <= c.sections; ++k)
    script += (k > 1 ? "move next\n" : "") + std::string("click Command2\n");
  script += "type " + std::string(c.startBox) + " " + depth + "\nclick Command1\ndump\n";
  const DriverRun hand = RunDriver(byHand.path(), c.window, script);
  ASSERT_EQ(hand.status, 0);
  ASSERT_EQ(hand.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0], hand.dumps[0]);
  EXPECT_EQ(run.dumps[1], hand.dumps[0]);

  const store::IndependentReading saved = store::ReadIndependently(Workbook(oneStep.path(), c));
  const store::IndependentReading savedByHand =
      store::ReadIndependently(Workbook(byHand.path(), c));
  ASSERT_EQ(saved.status, 0) << saved.out;
  EXPECT_EQ(saved.out, savedByHand.out);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReachRunDriver,
    ::testing::Values(ReachCase{"riverNormal", "Form2", "normal", "", "Text98", 3},
                      ReachCase{"riverCritical", "Form2", "critica", "", "Text98", 3},
                      ReachCase{"riverTyped", "Form2", "1.3", "", "Text98", 3},
                      ReachCase{"canalNormal", "Form4", "normal", "", "Text98", 3},
                      ReachCase{"scourNormal", "Form3", "normal", "type Text122 10\n", "Text121",
                                3}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

// A section refused on the way ends the run there, with the window's message and the section's
// number, and "Perfiles" is not pressed; a sheet that ends before the downstream section says so.
TEST(ReachRunStops, ASectionRefusedOrASheetShortOfTheReachEndsItThere) {
  struct Stop {
    const char* name;
    std::vector<ReachRow> rows;
    const char* said;
  };
  std::vector<ReachRow> refused = {RectangularSection(1, 3, 101.0, 0.001),
                                   RectangularSection(2, 3, 100.6, 0.001),
                                   RectangularSection(3, 3, 100.0, 0.0003)};
  refused[1]["Rugosidad"] = Cell::Number(-0.015);
  std::vector<ReachRow> dry = refused;
  dry[1]["Rugosidad"] = Cell::Number(0.015);
  dry[1].erase("Caudal");
  const std::vector<ReachRow> shortSheet = {RectangularSection(1, 3, 101.0, 0.001),
                                            RectangularSection(2, 3, 100.6, 0.001)};
  for (const Stop& stop : {Stop{"refused", refused, "run-reach: sección 2: "},
                           Stop{"no discharge", dry, "run-reach: sección 2: no tiene caudal"},
                           Stop{"short sheet", shortSheet,
                                "run-reach: la hoja termina en la sección 2 sin llegar a la "
                                "última del tramo (3)"}}) {
    SCOPED_TRACE(stop.name);
    store::TempFolder folder;
    WriteReachWorkbook(folder.path(), stop.rows);
    const DriverRun run = RunDriver(folder.path(), "Form2", "run-reach normal\ndump\n");
    EXPECT_EQ(run.status, 2);
    ASSERT_FALSE(run.dumps.empty());
    EXPECT_NE(run.dumps.back().find(stop.said), std::string::npos) << run.dumps.back();
    // The row the run stopped on is the one on screen, and "Perfiles" never ran.
    EXPECT_EQ(SavedReachCell(folder.path(), "Persecc$", 1, "Tipo1"), Cell{});
  }
}

}  // namespace
}  // namespace orvandel::ui
