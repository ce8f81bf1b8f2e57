#include "core/profile/area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "reach_fixture.h"

namespace orvandel::profile {
namespace {

using testing::TrapezoidArea;

TEST(Area, GivesTheTrapezoidAtAnyDepthWithinTheTable) {
  struct Case {
    const char* name;
    double depth;
    int layerRow;
    double layerDepth;
  };
  const Case cases[] = {
      {"a level inside the bed layer", 0.1, 2, 0.1},
      {"a level exactly at a row lands in the layer below", 1.0, 5, 0.25},
      {"a level inside an upper layer", 1.655, 8, 0.155},
      {"the bank-full level", 3.0, 13, 0.25},
      {"a level above the top row continues the top layer", 3.4, 13, 0.65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state;
    state.sections[4] = testing::TrapezoidTable(250.0, testing::mildSlope);
    state.curStation = 4;
    state.curDepth = c.depth;
    ASSERT_EQ(Area(state), Status::Ok);
    EXPECT_EQ(state.layerRow, c.layerRow);
    testing::ExpectClose(state.layerDepth, c.layerDepth, 0.0, 1e-9);
    testing::ExpectClose(state.flowArea[4], TrapezoidArea(c.depth));
    testing::ExpectClose(state.wettedPerimeter,
                         testing::bottomWidth + 2.0 * c.depth * std::sqrt(1.0 + 1.5 * 1.5));
    testing::ExpectClose(state.sectionTopWidth[4], testing::bottomWidth + 3.0 * c.depth);
  }
}

TEST(Area, RefusesADepthWithoutALayerAndWritesNothing) {
  struct Case {
    const char* name;
    int station;
    double depth;
    bool tablesBuilt;
    Status status;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"an infinite depth", 3, std::numeric_limits<double>::infinity(), true,
       Status::DepthOutsideSection},
      {"a level at the bed", 3, 0.0, true, Status::DepthOutsideSection},
      {"a level below the bed", 3, -0.5, true, Status::DepthOutsideSection},
      {"a depth too small to lift the level off the bed", 3, 1e-15, true,
       Status::DepthOutsideSection},
      {"a depth that is not a number", 3, nan, true, Status::DepthOutsideSection},
      {"a section whose tables were never built", 3, 1.0, false, Status::SectionNotPrepared},
      {"a station past the last slot", 51, 1.0, true, Status::StationOutOfRange},
      {"a negative station", -1, 1.0, true, Status::StationOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state;
    if (c.tablesBuilt) state.sections[3] = testing::TrapezoidTable(1000.0, testing::mildSlope);
    state.curStation = c.station;
    state.curDepth = c.depth;
    state.layerRow = 9;
    state.layerDepth = testing::untouched;
    state.wettedPerimeter = testing::untouched;
    state.flowArea[3] = testing::untouched;
    state.sectionTopWidth[3] = testing::untouched;

    EXPECT_EQ(Area(state), c.status);
    EXPECT_EQ(state.layerRow, 9);
    EXPECT_EQ(state.layerDepth, testing::untouched);
    EXPECT_EQ(state.wettedPerimeter, testing::untouched);
    EXPECT_EQ(state.flowArea[3], testing::untouched);
    EXPECT_EQ(state.sectionTopWidth[3], testing::untouched);
  }
}

}  // namespace
}  // namespace orvandel::profile
