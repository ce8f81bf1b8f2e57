#include "ui/shared/profile_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/shared/plot_test_support.h"

namespace orvandel::ui {
namespace {

// Three sections along a reach; the run reached the last two, and scour was computed at them:
// 0.5 m at section 2, and a negative figure at section 3, where the flow cannot scour its bed.
TEST(ProfilePlot, ScouredBedIsTheBedLessTheScourDepthWhereARunComputedIt) {
  profile::ProfileState s;
  const double beds[] = {0, 12.0, 11.5, 11.0};
  for (int k = 1; k <= 3; ++k) {
    s.sections[k].elevation[1] = beds[k];
    s.sections[k].accepted = true;
    s.sections[k].bankfullHeight = 2.0;
    s.sectionDepth[k] = 1.2;
    s.sectionCriticalDepth[k] = k == 2 ? std::nan("") : 0.8;  // no critical depth inside 2
  }
  for (int k = 2; k <= 3; ++k) {
    s.levelComputed[k] = true;
    s.profileLevel[k] = beds[k] + 1.4;
    s.scourComputed[k] = true;
    s.profileType[k] = profile::ProfileType::M1;
  }
  s.scourDepth[2] = 0.5;
  s.scourDepth[3] = -0.3;
  ReachAbscissas x{};
  x[1] = 0.0, x[2] = 100.0, x[3] = 250.0;

  const PlotModel plot = ProfilePlot(s, x, 3, true);
  EXPECT_EQ(SeriesNames(plot), (std::vector<std::string>{"fondo", "agua", "normal", "critica",
                                                         "banca", "socavacion"}));
  ExpectPoints(SeriesNamed(plot, "fondo"), {{0, 12}, {100, 11.5}, {250, 11}});
  ExpectPoints(SeriesNamed(plot, "agua"), {{100, 12.9}, {250, 12.4}});
  ExpectPoints(SeriesNamed(plot, "critica"), {{0, 12.8}, {250, 11.8}});
  ExpectPoints(SeriesNamed(plot, "banca"), {{0, 14}, {100, 13.5}, {250, 13}});
  ExpectPoints(SeriesNamed(plot, "socavacion"), {{100, 11.0}, {250, 11.0}});
  // The two M1 reaches, from section 1 to section 3, are one run labelled on the water halfway.
  ASSERT_EQ(plot.annotations.size(), 1U);
  EXPECT_EQ(plot.annotations[0].label, "M1");
  EXPECT_EQ(plot.annotations[0].at.x, 125.0);
  EXPECT_NEAR(plot.annotations[0].at.y, 12.9 - 0.5 * 25.0 / 150.0, 1e-12);

  EXPECT_EQ(SeriesNames(ProfilePlot(s, x, 3, false)).back(), "banca");
}

// A run is broken by a reach of another type and by a section the march did not reach.
TEST(ProfilePlot, EachRunOfOneCurveTypeIsLabelledOnce) {
  using profile::ProfileType;
  const struct {
    int k;
    ProfileType type;
    bool reached;
  } sections[] = {{1, ProfileType::M1, true},  {2, ProfileType::M1, true},
                  {3, ProfileType::M2, true},  {4, ProfileType::M2, true},
                  {5, ProfileType::M2, false}, {6, ProfileType::M2, true},
                  {7, ProfileType::S1, true}};
  profile::ProfileState s;
  ReachAbscissas x{};
  for (const auto& section : sections) {
    x[section.k] = 100.0 * (section.k - 1);
    s.sections[section.k].accepted = true;
    s.profileType[section.k] = section.type;
    s.levelComputed[section.k] = section.reached;
    s.profileLevel[section.k] = 10.0;
  }
  const PlotModel plot = ProfilePlot(s, x, 7, false);
  std::vector<std::pair<std::string, double>> labels;
  for (const PlotAnnotation& a : plot.annotations) labels.emplace_back(a.label, a.at.x);
  EXPECT_EQ(labels, (std::vector<std::pair<std::string, double>>{
                        {"M1", 50}, {"M2", 200}, {"M2", 450}, {"S1", 550}}));
}

// A run stopped at a section never prepared ("(Y?)" skipped it): that section, with no table,
// is left out instead of dragging the bed and every level down to elevation 0.
TEST(ProfilePlot, ASectionNeverPreparedIsLeftOut) {
  profile::ProfileState s;
  ReachAbscissas x{};
  for (int k = 1; k <= 3; ++k) {
    x[k] = 100.0 * (k - 1);
    s.sections[k].accepted = k != 2;
    s.sections[k].elevation[1] = k == 2 ? 0.0 : 120.0 - k;
    s.sections[k].bankfullHeight = k == 2 ? 0.0 : 2.0;
    s.sectionDepth[k] = k == 2 ? 0.0 : 1.2;
    s.levelComputed[k] = k >= 2;
    s.profileLevel[k] = k == 2 ? 1.5 : 119.5;
  }
  const PlotModel plot = ProfilePlot(s, x, 3, false);
  for (const PlotSeries& series : plot.series) {
    SCOPED_TRACE(series.name);
    for (const PlotPoint& p : series.points) {
      EXPECT_NE(p.x, 100.0);
      EXPECT_GT(p.y, 100.0);
    }
  }
  ExpectPoints(SeriesNamed(plot, "fondo"), {{0, 119}, {200, 117}});
}

}  // namespace
}  // namespace orvandel::ui
