// A reach window's report beside its direct-step profile: the standard step over the same
// sections by section, and the notes on where the two part by more than 0.10 m.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/number.h"
#include "tests/ui/report_fixture.h"
#include "ui/report.h"
#include "ui/standard_step_texts.h"

namespace orvandel::ui {
namespace {

using StandardStepReport = ReportFixture;
namespace sst = standard_step_texts;

bool Noted(const Report& report, const std::string& start) {
  return std::any_of(report.comparisonNotes.begin(), report.comparisonNotes.end(),
                     [&](const std::string& note) { return note.starts_with(start); });
}

TEST_F(StandardStepReport, ComparesBothLevelsBySectionAndNotesTheLargeDifferences) {
  ProfileReach(',', folder.path());
  const Report report = BuildReport(Base());
  ASSERT_TRUE(report.comparison.has_value());
  const ReportTable& table = *report.comparison;
  EXPECT_EQ(table.title, sst::kComparisonTable);
  ASSERT_EQ(table.columns.size(), 6u);
  EXPECT_EQ(table.columns[2].heading, sst::kStandardColumn);
  EXPECT_EQ(table.columns[3].unit, "m");
  ASSERT_EQ(table.rows.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    const std::vector<std::string>& row = table.rows[k - 1];
    SCOPED_TRACE(k);
    EXPECT_EQ(row[0], std::to_string(k));
    EXPECT_EQ(row[1], Text("Text" + std::to_string(62 + k)));  // the window's own level
    EXPECT_EQ(row[5], "subcrítico");
    const double difference = common::ReadNumber(row[3]);
    EXPECT_NEAR(difference, common::ReadNumber(row[2]) - common::ReadNumber(row[1]), 0.011);
    EXPECT_EQ(
        Noted(report, "Sección " + std::to_string(k) + ": " + std::string(sst::kPrismaticNote)),
        std::fabs(difference) > 0.105);
  }
  // Both start from the window's start depth at the downstream section.
  EXPECT_EQ(table.rows[2][2], "101,30");
  EXPECT_EQ(table.rows[2][3], "0,00");
}

TEST_F(StandardStepReport, APoolIsNotedAndNoProfileGivesNoComparison) {
  std::vector<ReachRow> rows = {RectangularSection(1, 3, 101.0, 0.001),
                                RectangularSection(2, 3, 99.4, 0.001),
                                RectangularSection(3, 3, 100.0, 0.001)};
  SetAbscissas(rows, {0.0, 150.0, 400.0});
  WriteReachWorkbook(folder.path(), rows);
  window = CreateWindow("Form2", WindowOptions{folder.path()});
  window->Load();
  for (int i = 0; i < 3; ++i) {
    if (i > 0) Move(common::NavigatorMove::Next);
    Press("Command2");
  }
  EXPECT_FALSE(BuildReport(Base()).comparison.has_value());
  Type({{"Text98", "1.3"}});
  Press("Command1");
  const Report report = BuildReport(Base());
  ASSERT_TRUE(report.comparison.has_value());
  // The direct step drops 0.85 m into the pool, below the level downstream; the energy balance
  // keeps the pool's level above it. Upstream the flow falls through critical depth into it.
  EXPECT_TRUE(Noted(report, "Sección 2: " + std::string(sst::kPrismaticNote)));
  EXPECT_GT(common::ReadNumber(report.comparison->rows[1][2]),
            common::ReadNumber(report.comparison->rows[2][2]));
  EXPECT_EQ(report.comparison->rows[0][5], "crítico");
}

}  // namespace
}  // namespace orvandel::ui
