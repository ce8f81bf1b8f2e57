// The uniform-flow window's plot and rating table against figures worked out here from the
// section's data and the results the window shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/ui/form1/form1_test_support.h"
#include "tests/ui/shared/plot_test_support.h"

namespace orvandel::ui {
namespace {

// The window's results are shown with two decimals: a plotted level matches them to that digit.
constexpr double shown_m = 0.005;

double Shown(const std::string& text) {
  return common::ReadNumber(text);
}

// The trapezoid B = 2, z = 1.5 with banks 1 m high, n = 0.015, S = 0.001, and a flood zone 20 m
// wide of roughness 0.035 when asked, on "Yn?" with discharge Q.
class Form1Plot : public Form1Window {
 protected:
  void TrapezoidRequest(const char* Q, bool floodZone) {
    Click("Command1");
    Type(
        {{"Text1", "0.015"}, {"Text2", "0.001"}, {"Text3", "2"}, {"Text4", "1.5"}, {"Text5", "1"}});
    if (floodZone) Type({{"Text6", "20"}, {"Text7", "0.035"}});
    Type("Text8", Q);
    Click("Command4");
  }
};

TEST_F(Form1Plot, TrapezoidWithinItsBanksIsDrawnToScaleAtTheDepthShown) {
  TrapezoidRequest("5", false);
  const std::optional<PlotModel> plot = window.Plot();
  ASSERT_TRUE(plot);
  EXPECT_TRUE(plot->equalScale);
  EXPECT_EQ(SeriesNames(*plot), (std::vector<std::string>{"seccion", "agua", "critica", "banca"}));
  // B = 2, z = 1.5, h = 1: banks 2.5 m either side of the axis.
  ExpectPoints(SeriesNamed(*plot, "seccion"), {{-2.5, 1.0}, {-1.0, 0.0}, {1.0, 0.0}, {2.5, 1.0}});
  ExpectLevel(SeriesNamed(*plot, "banca"), 2.5, 1.0, 1e-12);
  // The water line spans the top width shown, at the normal depth shown.
  ExpectLevel(SeriesNamed(*plot, "agua"), Shown(Text("Text10")) / 2.0, Shown(Text("Text9")),
              shown_m);
  const double yc = Shown(Text("Text12"));
  ExpectLevel(SeriesNamed(*plot, "critica"), 1.0 + 1.5 * yc, yc, 2 * shown_m);
}

TEST_F(Form1Window, ShapesWithoutBankHeightReachAboveTheirWater) {
  struct Case {
    const char* name;
    const char *B, *z;
  } cases[] = {{"rectangle", "1.5", "0"}, {"triangle", "0", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Request(
        "Command1",
        {{"Text1", "0.013"}, {"Text2", "0.0005"}, {"Text3", c.B}, {"Text4", c.z}, {"Text8", "2"}},
        "Command4");
    ASSERT_EQ(Text("Text5"), "Sin límite");
    const std::optional<PlotModel> plot = window.Plot();
    ASSERT_TRUE(plot);
    EXPECT_EQ(SeriesNames(*plot), (std::vector<std::string>{"seccion", "agua", "critica"}));
    const PlotSeries& outline = SeriesNamed(*plot, "seccion");
    const double B = Shown(c.B), z = Shown(c.z), top = outline.points.front().y;
    EXPECT_GT(top, Shown(Text("Text9")));
    ExpectPoints(outline,
                 {{-(B / 2 + z * top), top}, {-B / 2, 0}, {B / 2, 0}, {B / 2 + z * top, top}});
    EXPECT_EQ(outline.points[1].x, B == 0 ? 0.0 : -B / 2);  // never "-0" at a pointed bed
  }
}

TEST_F(Form1Plot, OverflowSpreadsTheWaterOverTheFloodPlainAndItsWalls) {
  TrapezoidRequest("8.5", true);
  ASSERT_EQ(Text("Label21"), "HAY DESBORDAMIENTO");
  const std::optional<PlotModel> plot = window.Plot();
  ASSERT_TRUE(plot);
  EXPECT_EQ(SeriesNames(*plot),
            (std::vector<std::string>{"seccion", "agua", "critica", "banca", "zona_inundable"}));
  // Column 1 shows the whole top width 20.34 at 1.17; the strip lies at bank level, 20 m across.
  ExpectLevel(SeriesNamed(*plot, "agua"), Shown(Text("Text10")) / 2.0, Shown(Text("Text9")),
              shown_m);
  const PlotSeries& strip = SeriesNamed(*plot, "zona_inundable");
  ASSERT_EQ(strip.points.size(), 4U);
  EXPECT_EQ(strip.points[1].x, -10.0);
  EXPECT_EQ(strip.points[2].x, 10.0);
  EXPECT_EQ(strip.points[1].y, 1.0);
  // The walls rise at 1:1 above the water.
  EXPECT_NEAR(strip.points[3].x - 10.0, strip.points[3].y - 1.0, 1e-12);
  EXPECT_GT(strip.points[3].y, Shown(Text("Text9")));
}

TEST_F(Form1Window, ConduitIsACircleFilledToTheDepthShown) {
  Request("Command2", {{"Text1", "0.013"}, {"Text2", "0.001"}, {"Text3", "1"}, {"Text8", "0.5"}},
          "Command6");
  const std::optional<PlotModel> plot = window.Plot();
  ASSERT_TRUE(plot);
  EXPECT_EQ(SeriesNames(*plot), (std::vector<std::string>{"seccion", "agua", "critica"}));
  const PlotSeries& outline = SeriesNamed(*plot, "seccion");
  ASSERT_GT(outline.points.size(), 16U);
  for (const PlotPoint& p : outline.points) EXPECT_NEAR(std::hypot(p.x, p.y - 0.5), 0.5, 1e-12);
  EXPECT_NEAR(outline.points.front().y, 1.0, 1e-12);  // from the crown ...
  EXPECT_LT(outline.points[1].x, 0.0);                // ... down the left wall
  const double yn = Shown(Text("Text9")), yc = Shown(Text("Text12"));
  ExpectLevel(SeriesNamed(*plot, "agua"), std::sqrt(yn * (1 - yn)), yn, 0.01);
  ExpectLevel(SeriesNamed(*plot, "critica"), std::sqrt(yc * (1 - yc)), yc, 0.01);
}

TEST_F(Form1Plot, DrawsNothingBeforeAResultOrAfterARequestThatShowedNone) {
  EXPECT_FALSE(window.Plot());
  EXPECT_FALSE(window.Rating());
  TrapezoidRequest("5", false);
  ASSERT_TRUE(window.Plot());
  Type("Text1", "");
  Click("Command4");
  ASSERT_EQ(Text("Label21"), "Falta la Rugosidad");
  EXPECT_FALSE(window.Plot());

  TrapezoidRequest("5", false);
  Click("Command2");  // another section type empties every result
  EXPECT_FALSE(window.Plot());
  Type({{"Text1", "0.013"}, {"Text2", "0.001"}, {"Text3", "1"}, {"Text8", "5"}});
  Click("Command6");
  ASSERT_EQ(Text("Label21"),
            "El Caudal no puede ser mayor que Qm. Disminuya el Caudal y oprima Yn?");
  EXPECT_FALSE(window.Plot());
}

// Each row's discharge, width, velocity and Froude number are what "Q ?" shows at that depth.
TEST_F(Form1Plot, RatingRowsAreTheWindowsOwnDischargeAtEachDepth) {
  TrapezoidRequest("5", true);
  const std::optional<RatingTable> table = window.Rating();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->rows.size(), 75U);
  EXPECT_EQ(table->rows[49].y, 1.0);  // bank-full, then on over the flood plain
  EXPECT_EQ(table->rows.back().y, 1.5);
  for (std::size_t k = 1; k < table->rows.size(); ++k)
    EXPECT_GT(table->rows[k].y, table->rows[k - 1].y);
  for (std::size_t k : {0U, 24U, 49U, 50U, 74U}) {
    const RatingRow& row = table->rows[k];
    SCOPED_TRACE("depth " + std::to_string(row.y));
    Type("Text9", common::FormatFixed(row.y, "0.000"));
    Click("Command5");
    EXPECT_EQ(Text("Text8"), common::FormatFixed(row.Q, "0.000"));
    EXPECT_EQ(Text("Text10"), common::FormatFixed(row.T, "0.00"));
    EXPECT_EQ(Text("Text11"), common::FormatFixed(row.V, "0.00"));
    if (row.y <= 1.0) {
      ASSERT_TRUE(row.Fr);
      EXPECT_EQ(Text("Text26"), common::FormatFixed(*row.Fr, "0.000"));
    } else {
      EXPECT_FALSE(row.Fr);  // the composite section has no single Froude number
    }
  }
}

}  // namespace
}  // namespace orvandel::ui
