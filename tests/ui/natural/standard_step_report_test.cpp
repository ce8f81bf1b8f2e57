// A reach window's report and plot beside its direct-step profile: the standard step over the
// same sections by section, the notes on where the two part by more than 0.10 m, and the series
// and jump marks the plot window draws when asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/numbers/number.h"
#include "tests/ui/shared/report_fixture.h"
#include "ui/natural/standard_step_plot.h"
#include "ui/natural/standard_step_texts.h"
#include "ui/shared/plot_model.h"
#include "ui/shared/report.h"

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

// A steep canal (0.02) of 3 sections running onto a mild one (0.001) of 10, 10 m apart, held at
// the mild slope's normal depth downstream: the supercritical flow from the steep part jumps on
// the mild part.
TEST_F(StandardStepReport, ThePlotGainsTheStandardStepAndItsJumpOnlyWhenAsked) {
  std::vector<ReachRow> rows;
  std::vector<double> abscissas;
  double bed = 102.0;
  double outletBed = bed;
  for (int k = 1; k <= 13; ++k) {
    const double slope = k <= 3 ? 0.02 : 0.001;
    rows.push_back(RectangularSection(k, 13, bed, slope));
    outletBed = bed;
    abscissas.push_back(10.0 * (k - 1));
    bed -= 10.0 * slope;
  }
  SetAbscissas(rows, abscissas);
  WriteReachWorkbook(folder.path(), rows);
  window = CreateWindow("Form2", WindowOptions{folder.path()});
  window->Load();
  for (int i = 0; i < 13; ++i) {
    if (i > 0) Move(common::NavigatorMove::Next);
    Press("Command2");
  }
  const auto& source = dynamic_cast<const PlotSource&>(*window);
  // A section's drawing is no profile: nothing is added to it.
  const PlotModel section = *source.Plot();
  EXPECT_EQ(WithStandardStep(*window, section).series.size(), section.series.size());

  Type({{"Text98", "0.954"}});
  Press("Command1");
  const PlotModel profile = *source.Plot();
  for (const PlotSeries& series : profile.series) EXPECT_NE(series.name, "paso_estandar");
  const PlotModel both = WithStandardStep(*window, profile);
  ASSERT_EQ(both.series.size(), profile.series.size() + 1);
  const PlotSeries& standard = both.series.back();
  EXPECT_EQ(standard.name, "paso_estandar");
  EXPECT_EQ(standard.legend, sst::kSeriesLegend);
  EXPECT_EQ(standard.role, SeriesRole::StandardStep);
  ASSERT_EQ(standard.points.size(), 13u);
  EXPECT_DOUBLE_EQ(standard.points[12].x, 120.0);
  EXPECT_DOUBLE_EQ(standard.points[12].y, outletBed + 0.954);  // the window's start depth
  ASSERT_EQ(both.annotations.size(), profile.annotations.size() + 1);
  const PlotAnnotation& jump = both.annotations.back();
  EXPECT_EQ(jump.label, sst::kJumpMark);
  EXPECT_GT(jump.at.x, 20.0);  // past the break of slope at section 3
  EXPECT_LT(jump.at.x, 120.0);
}

}  // namespace
}  // namespace orvandel::ui
