// The natural-channel window's plot and rating table: the outline is the table typed, point by
// point, and the levels and rows are what the window shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/form5/form5_test_support.h"
#include "tests/ui/shared/plot_test_support.h"
#include "ui/shared/plot_model.h"

namespace orvandel::ui {
namespace {

constexpr double shown_m = 0.005;

class Form5Plot : public Form5Window {
 protected:
  const PlotSource& Source() const { return dynamic_cast<const PlotSource&>(*window); }
  double Shown(const std::string& box) const { return common::ReadNumber(Text(box)); }
};

TEST_F(Form5Plot, OutlineIsTheTableSymmetricAboutTheAxisWithTheLevelsShown) {
  SheetRow row = ExampleSection();
  row["z4"] = Cell::Number(103.5);
  row["t4"] = Cell::Number(9);
  Open({row});
  EXPECT_FALSE(Source().Plot());
  Type({{"Text55", "1.5"}});
  Press("Command1");
  const std::optional<PlotModel> plot = Source().Plot();
  ASSERT_TRUE(plot);
  EXPECT_EQ(SeriesNames(*plot), (std::vector<std::string>{"seccion", "agua", "critica", "banca"}));
  // Rows (100, 0), (101, 4), (102, 8), (103.5, 9): left bank down to the bed and up the right.
  ExpectPoints(
      SeriesNamed(*plot, "seccion"),
      {{-4.5, 103.5}, {-4, 102}, {-2, 101}, {0, 100}, {0, 100}, {2, 101}, {4, 102}, {4.5, 103.5}});
  ExpectLevel(SeriesNamed(*plot, "banca"), 4.5, 103.5, 1e-12);
  ExpectLevel(SeriesNamed(*plot, "agua"), Shown("Text57") / 2, Shown("Text53"), shown_m);
  // The critical level lies in the V of the first layer (walls of slope 2): half its width is
  // twice its height above the bed.
  const double yc = Shown("Text61");
  ExpectLevel(SeriesNamed(*plot, "critica"), 2 * yc, 100 + yc, 2 * shown_m);
}

TEST_F(Form5Plot, OverflowShowsTheFloodPlainWithItsWallsAndForgetsAStoppedRequest) {
  Open({ExampleSection()});
  Type({{"Text55", "2.5"}});
  Press("Command1");
  ASSERT_EQ(Text("Label26"), "HAY DESBORDAMIENTO");
  std::optional<PlotModel> plot = Source().Plot();
  ASSERT_TRUE(plot);
  EXPECT_EQ(SeriesNames(*plot),
            (std::vector<std::string>{"seccion", "agua", "critica", "banca", "zona_inundable"}));
  // B = 20 at the bank level 102; the water, 0.5 m over it, spans B + 2 dy = 21 m.
  ExpectLevel(SeriesNamed(*plot, "agua"), Shown("Text57") / 2, Shown("Text53"), shown_m);
  const PlotSeries& strip = SeriesNamed(*plot, "zona_inundable");
  ASSERT_EQ(strip.points.size(), 4U);
  EXPECT_EQ(strip.points[1].x, -10.0);
  EXPECT_EQ(strip.points[2].y, 102.0);
  EXPECT_NEAR(strip.points[3].x - 10.0, strip.points[3].y - 102.0, 1e-12);

  Type({{"Text31", ""}});
  Press("Command2");
  ASSERT_EQ(Text("Label26"), "Falta la Rugosidad");
  EXPECT_FALSE(Source().Plot());
  EXPECT_FALSE(Source().Rating());
}

// Each row's discharge, width, velocity and Froude number are what "Q?" shows at that depth.
TEST_F(Form5Plot, RatingRowsAreTheWindowsOwnDischargeAtEachDepth) {
  Open({ExampleSection()});
  Type({{"Text55", "2.5"}});
  Press("Command1");
  const std::optional<RatingTable> table = Source().Rating();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->rows.size(), 75U);
  EXPECT_EQ(table->rows[49].y, 2.0);
  EXPECT_EQ(table->rows.back().y, 3.0);
  for (std::size_t k : {0U, 10U, 24U, 49U, 50U, 62U, 74U}) {
    const RatingRow& row = table->rows[k];
    SCOPED_TRACE("depth " + std::to_string(row.y));
    Type({{"Text55", common::FormatFixed(row.y, "0.000")}});
    Press("Command1");
    EXPECT_EQ(Text("Text51"), common::FormatFixed(row.Q, "0.00"));
    EXPECT_EQ(Text("Text57"), common::FormatFixed(row.T, "0.00"));
    EXPECT_EQ(Text("Text59"), common::FormatFixed(row.V, "0.00"));
    if (row.y <= 2.0) {
      ASSERT_TRUE(row.Fr);
      EXPECT_EQ(Text("Text63"), common::FormatFixed(*row.Fr, "0.00"));
    } else {
      EXPECT_FALSE(row.Fr);
      EXPECT_EQ(Text("Text63"), "***");
    }
  }
}

}  // namespace
}  // namespace orvandel::ui
