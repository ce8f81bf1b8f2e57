#include "ui/profile_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/plot_test_support.h"

namespace orvandel::ui {
namespace {

// Three sections along a reach; the run reached the last two, and scour was computed at them.
TEST(ProfilePlot, ScouredBedIsTheBedLessTheScourDepthWhereARunComputedIt) {
  profile::ProfileState s;
  const double beds[] = {0, 12.0, 11.5, 11.0};
  for (int k = 1; k <= 3; ++k) {
    s.sections[k].elevation[1] = beds[k];
    s.sections[k].bankfullHeight = 2.0;
    s.sectionDepth[k] = 1.2;
    s.sectionCriticalDepth[k] = k == 2 ? std::nan("") : 0.8;  // no critical depth inside 2
  }
  for (int k = 2; k <= 3; ++k) {
    s.levelComputed[k] = true;
    s.profileLevel[k] = beds[k] + 1.4;
    s.scourComputed[k] = true;
    s.scourDepth[k] = 0.25 * k;
    s.profileType[k] = profile::ProfileType::M1;
  }
  ReachAbscissas x{};
  x[1] = 0.0, x[2] = 100.0, x[3] = 250.0;

  const PlotModel plot = ProfilePlot(s, x, 3, true);
  EXPECT_EQ(SeriesNames(plot), (std::vector<std::string>{"fondo", "agua", "normal", "critica",
                                                         "banca", "socavacion"}));
  ExpectPoints(SeriesNamed(plot, "fondo"), {{0, 12}, {100, 11.5}, {250, 11}});
  ExpectPoints(SeriesNamed(plot, "agua"), {{100, 12.9}, {250, 12.4}});
  ExpectPoints(SeriesNamed(plot, "critica"), {{0, 12.8}, {250, 11.8}});
  ExpectPoints(SeriesNamed(plot, "banca"), {{0, 14}, {100, 13.5}, {250, 13}});
  ExpectPoints(SeriesNamed(plot, "socavacion"), {{100, 11.0}, {250, 10.25}});
  ASSERT_EQ(plot.annotations.size(), 2U);
  EXPECT_EQ(plot.annotations[0].label, "M1");
  EXPECT_EQ(plot.annotations[0].at.x, 50.0);
  EXPECT_EQ(plot.annotations[1].at.x, 175.0);

  EXPECT_EQ(SeriesNames(ProfilePlot(s, x, 3, false)).back(), "banca");
}

}  // namespace
}  // namespace orvandel::ui
