// The river profile window driven by the orvandel-cli program on a reach workbook of its own
// data folder: each section prepared row by row, then the profile run, what every dump shows and
// what the rows keep once saved.
//
// The reaches are rectangular channels 4 m wide carrying 6 m3/s with n = 0.015, so the expected
// figures come from an independent computation on the closed-form rectangle (A = 4 y,
// P = 4 + 2 y): its normal depth on the 0.001 m grid is 0.954 m on the slope 0.001, 1.458 m on
// 0.0003 and 0.356 m on 0.02, its critical depth 0.611 m, and the direct step from the start
// depth in steps of 0.005 m gives the levels and velocities below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/profile_window/profile_workbook.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {
namespace {

class ProfileDriver : public ::testing::Test {
 protected:
  DriverRun Drive(const std::string& script) { return RunDriver(folder.path(), "Form2", script); }
  Cell Saved(int record, const std::string& column) const {
    return SavedReachCell(folder.path(), "Persecc$", record, column);
  }
  store::TempFolder folder;
};

// The 45 boxes of the profile table: types, levels and velocities of rows 1 to 15, with those
// given for the first rows and every later one empty.
std::vector<std::pair<std::string, std::string>> ProfileTable(
    const std::vector<std::string>& types, const std::vector<std::string>& levels,
    const std::vector<std::string>& velocities) {
  std::vector<std::pair<std::string, std::string>> boxes;
  for (int i = 1; i <= ui::profileTableSections; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    boxes.emplace_back(ui::ProfileTypeBox(i), at < types.size() ? types[at] : "");
    boxes.emplace_back(ui::ProfileLevelBox(i), at < levels.size() ? levels[at] : "");
    boxes.emplace_back(ui::ProfileVelocityBox(i), at < velocities.size() ? velocities[at] : "");
  }
  return boxes;
}

// Section 3 on the flat slope 0.0003 starts below its normal depth (M2) and hands a depth above
// the normal depth of section 2 (M1); section 1, with no reach upstream, keeps its prepared
// velocity.
TEST_F(ProfileDriver, PreparesAMildReachRowByRowThenRunsAndSavesTheProfile) {
  std::vector<ReachRow> rows = {RectangularSection(1, 3, 101.0, 0.001),
                                RectangularSection(2, 3, 100.6, 0.001),
                                RectangularSection(3, 3, 100.0, 0.0003)};
  SetAbscissas(rows, {0.0, 150.0, 400.0});
  WriteReachWorkbook(folder.path(), rows);
  const DriverRun run = Drive(
      "click Command1\ndump\n"
      "click Command2\ndump\n"
      "move next\nclick Command2\ndump\n"
      "move next\nclick Command2\ndump\n"
      "click Command1\ndump\n"
      "type Text98 1.3\nclick Command1\ndump\n"
      "move previous\ntype Text98 1.3\nclick Command1\nclick Command3\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps.size(), 6u);
  // "Perfiles" is inert before the reach is prepared: not even its start-depth caption shows.
  ExpectShows(run.dumps[0], {{"Command1", ""}, {"Command2", "(Y?)"}, {"Label32", ""}});
  ExpectShows(run.dumps[1], {{"Text99", "0.95"},
                             {"Text100", "0.61"},
                             {"Command1", ""},
                             {"Command2", "(Y?)"},
                             {"Label31", ""}});
  ExpectShows(run.dumps[2], {{"Text99", "0.95"}, {"Command2", "(Y?)"}});
  ExpectShows(
      run.dumps[3],
      {{"Text99", "1.46"}, {"Text100", "0.61"}, {"Command2", ""}, {"Command1", "Perfiles"}});
  ExpectShows(run.dumps[4], {{"Label31", "Incluya Y inicial"}, {"Label32", "Yinicial"}});
  ExpectShows(run.dumps[5], ProfileTable({"M1", "M1", "M2"}, {"102.23", "101.93", "101.30"},
                                         {"1.57", "1.21", "1.13"}));

  // The table reached row 3 when the run moved off it, and row 2 when "Salir" ended the run.
  for (int record : {2, 1}) {
    SCOPED_TRACE(record);
    EXPECT_EQ(Saved(record, "Tipo1"), Cell::Text("M1"));
    EXPECT_EQ(Saved(record, "Tipo3"), Cell::Text("M2"));
    EXPECT_EQ(Saved(record, "Za2"), Cell::Number(101.93));
    EXPECT_EQ(Saved(record, "V3"), Cell::Number(1.13));
  }
  EXPECT_EQ(Saved(0, "Tipo1"), Cell{});
}

// On the steep slope 0.02 the start depth above the critical depth is an S1, which hands the
// critical depth to section 1, where it is an S2; neither changes the prepared velocities.
TEST_F(ProfileDriver, RunsASteepReachAsS1ThenS2) {
  std::vector<ReachRow> rows = {RectangularSection(1, 2, 101.0, 0.02),
                                RectangularSection(2, 2, 100.0, 0.02)};
  SetAbscissas(rows, {0.0, 100.0});
  WriteReachWorkbook(folder.path(), rows);
  const DriverRun run = Drive(
      "click Command2\nmove next\nclick Command2\ndump\n"
      "type Text98 1.0\nclick Command1\ndump\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  ExpectShows(run.dumps[0], {{"Text99", "0.36"}, {"Text100", "0.61"}});
  ExpectShows(run.dumps[1], ProfileTable({"S2", "S1"}, {"101.61", "101.00"}, {"4.23", "4.23"}));
}

}  // namespace
}  // namespace orvandel::ui
