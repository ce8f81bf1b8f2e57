#include "core/natural/survey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/natural/qful.h"
#include "core/natural/survey_csv.h"
#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

using testing::ExpectNear;
using Rows = std::vector<std::pair<double, double>>;  // (Z, T) from the bed upwards

// The survey's flow area with the water at z, integrated over the stations between the two bank
// points: on each straight piece of ground the depth z - g varies linearly, and only its positive
// part holds water (islands and dry banks hold none).
double SurveyArea(const std::vector<SurveyPoint>& survey, double leftStation, double rightStation,
                  double z) {
  double area = 0.0;
  for (std::size_t i = 0; i + 1 < survey.size(); ++i) {
    if (survey[i].station < leftStation || survey[i + 1].station > rightStation) continue;
    const double run = survey[i + 1].station - survey[i].station;
    const double d0 = z - survey[i].elevation;
    const double d1 = z - survey[i + 1].elevation;
    if (d0 >= 0.0 && d1 >= 0.0) {
      area += run * (d0 + d1) / 2.0;
    } else if (d0 > 0.0 || d1 > 0.0) {
      const double wet = std::max(d0, d1);
      area += run * wet * wet / (2.0 * (std::abs(d0) + std::abs(d1)));
    }
  }
  return area;
}

Rows TableRows(const SurveyTable& table) {
  Rows rows;
  for (int k = 1; k <= table.rowCount; ++k) rows.emplace_back(table.elevation[k], table.width[k]);
  return rows;
}

// The table as the natural-channel computations load it.
NaturalSection Section(const SurveyTable& table) {
  NaturalSection section;
  for (int k = 1; k <= table.rowCount; ++k) {
    section.elevation[k] = table.elevation[k];
    section.width[k] = table.width[k];
  }
  section.rowCount = table.rowCount;
  section.slope = 0.001;
  EXPECT_EQ(Qful(section, 0.03), Status::Ok);
  return section;
}

// The table's area with the water at z, from its trapezoidal layers.
double TableArea(const NaturalSection& section, double z) {
  int k = 2;
  while (k < section.rowCount && section.elevation[k] < z) ++k;
  const double dy = z - section.elevation[k - 1];
  return section.levelArea[k - 1] + dy * (section.width[k - 1] + section.sideSlope[k] * dy);
}

TEST(SurveyToSection, SurveyedAtEveryBreakpointTheTableIsTheSection) {
  struct Case {
    std::string name;
    std::vector<SurveyPoint> survey;
    Rows rows;
  };
  const Case cases[] = {
      {"symmetric trapezoid, bed 6 m, side slope 2",
       {{0, 12}, {4, 10}, {10, 10}, {14, 12}},
       {{10, 6}, {12, 14}}},
      {"V-shaped bed, the lower right bank sets the top",
       {{0, 13}, {6, 10}, {10, 12}},
       {{10, 0}, {12, 8}}},
      {"ground beyond the banks is left out",
       {{-8, 10.5}, {-4, 11}, {0, 12}, {4, 10}, {10, 10}, {14, 12}, {18, 11}},
       {{10, 6}, {12, 14}}},
      {"a land-side ditch behind a left levee as high as the right bank is left out",
       {{-11, 107}, {-8, 103}, {-5, 106}, {0, 101}, {2, 101}, {6, 105}},
       {{101, 2}, {105, 10}}},
      {"a rectangle with vertical walls, two points at each wall's station",
       {{0, 12}, {0, 10}, {5, 10}, {5, 12}},
       {{10, 5}, {12, 5}}},
      {"a vertical wall on the left, a slope of 1.5 on the right, a point repeated",
       {{0, 13}, {0, 10}, {4, 10}, {4, 10}, {8.5, 13}},
       {{10, 4}, {13, 8.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurveyTable table = SurveyToSection(c.survey);
    ASSERT_EQ(table.status, SurveyStatus::Ok);
    EXPECT_EQ(TableRows(table), c.rows);
    EXPECT_EQ(table.maxAreaError, 0.0);
  }
}

// Left bank at 106 m, a sloping berm from 103.5 to 103 m, the main channel with a 2 m flat bed at
// 100 m, an island whose top is at 103.5 m, a secondary channel down to 102.5 m and the right bank
// at 105 m; lower ground outside both banks.
const std::vector<SurveyPoint> kRiverWithBermAndIsland = {
    {-5, 103}, {0, 106},  {6, 104},      {10, 103.5}, {20, 103}, {22, 101}, {24, 100},
    {26, 100}, {28, 102}, {29.5, 103.5}, {32, 102.5}, {35, 104}, {40, 105}, {44, 104.5},
};

TEST(SurveyToSection, BermIslandAndSecondaryChannelKeepTheSurveyedArea) {
  const SurveyTable table = SurveyToSection(kRiverWithBermAndIsland);
  ASSERT_EQ(table.status, SurveyStatus::Ok);
  // Widths worked out piece by piece: at 103 m the main channel holds 9 m and the secondary
  // channel 1.25 + 1 m beside the dry island; at 103.5 m the berm is under water and the island
  // top still dry.
  const Rows expected = {{100, 2},     {101, 5},    {102, 7},  {102.5, 8},
                         {103, 11.25}, {103.5, 24}, {104, 29}, {105, 37}};
  EXPECT_EQ(TableRows(table), expected);
  EXPECT_EQ(table.leftBankStation, 0.0);
  EXPECT_EQ(table.rightBankStation, 40.0);
  // The water at 105 m reaches from 3 m (on the left bank's slope) to the right bank at 40 m.
  EXPECT_EQ(table.axisStation, 21.5);
  const NaturalSection section = Section(table);
  for (int k = 1; k <= table.rowCount; ++k) {
    SCOPED_TRACE("row " + std::to_string(k));
    ExpectNear(section.levelArea[k],
               SurveyArea(kRiverWithBermAndIsland, 0.0, 40.0, table.elevation[k]));
  }
  EXPECT_LT(table.maxAreaError, 1e-12);
}

TEST(SurveyToSection, LevelGroundAboveTheBedGetsARowJustAboveIt) {
  // A flat berm at 11 m: the width jumps from 8 m to 16 m there.
  const std::vector<SurveyPoint> survey = {{0, 12},  {1, 11},  {9, 11}, {11, 10},
                                           {15, 10}, {17, 11}, {18, 12}};
  const SurveyTable table = SurveyToSection(survey);
  ASSERT_EQ(table.status, SurveyStatus::Ok);
  const Rows expected = {{10, 4}, {11, 8}, {11.001, 16.002}, {12, 18}};
  ASSERT_EQ(table.rowCount, 4);
  for (int k = 1; k <= 4; ++k) {
    ExpectNear(table.elevation[k], expected[k - 1].first);
    ExpectNear(table.width[k], expected[k - 1].second);
  }
  // Only the millimetre layer misses area: 8 m x 0.001 m / 2 against 6 m2 at the berm.
  EXPECT_LT(table.maxAreaError, 1e-3);
}

// A curved bed, steeper on the right, surveyed at 60 distinct levels up to the left bank top.
std::vector<SurveyPoint> CurvedChannel() {
  std::vector<SurveyPoint> survey;
  for (int k = 32; k >= 1; --k) survey.push_back({-1.0 * k, 100.0 + 3.0 * std::pow(k / 32.0, 2)});
  survey.push_back({0.0, 100.0});
  for (int k = 1; k <= 30; ++k)
    survey.push_back({0.7 * k, 100.0 + 3.2 * std::pow(0.7 * k / 20.0, 1.5)});
  return survey;
}

// The table's largest relative area error, by dense sampling of the water level.
double DenseAreaError(const std::vector<SurveyPoint>& survey, const SurveyTable& table) {
  const NaturalSection section = Section(table);
  const double bed = table.elevation[1];
  const double top = table.elevation[table.rowCount];
  double largest = 0.0;
  for (int s = 1; s <= 20000; ++s) {
    const double z = bed + (top - bed) * s / 20000.0;
    const double area = SurveyArea(survey, table.leftBankStation, table.rightBankStation, z);
    largest = std::max(largest, std::abs(TableArea(section, z) - area) / area);
  }
  return largest;
}

TEST(SurveyToSection, SixtyLevelsBecomeFifteenRowsWithTheirAreaError) {
  const std::vector<SurveyPoint> survey = CurvedChannel();
  const SurveyTable table = SurveyToSection(survey);
  ASSERT_EQ(table.status, SurveyStatus::Ok);
  ASSERT_EQ(table.levelCount, 60);
  EXPECT_EQ(table.rowCount, 15);
  EXPECT_EQ(table.elevation[1], 100.0);
  EXPECT_EQ(table.elevation[15], 103.0);
  for (int k = 2; k <= 15; ++k) EXPECT_GE(table.width[k], table.width[k - 1]);

  // The reported error is the one the table really has, and it is small.
  const double dense = DenseAreaError(survey, table);
  ExpectNear(table.maxAreaError, dense, 0.0, 0.02);
  EXPECT_LT(table.maxAreaError, 0.01);

  // Evenly spread rows (every fourth level or so) do worse than the chosen ones.
  std::vector<double> levels;
  for (const SurveyPoint& p : survey)
    if (p.elevation <= 103.0) levels.push_back(p.elevation);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  SurveyTable even = table;
  for (int k = 1; k <= 15; ++k) {
    const double z = levels[(k - 1) * (levels.size() - 1) / 14];
    double width = 0.0;  // top width from a sliver of area: dA/dz
    const double dz = 1e-7;
    width = (SurveyArea(survey, table.leftBankStation, table.rightBankStation, z) -
             SurveyArea(survey, table.leftBankStation, table.rightBankStation, z - dz)) /
            dz;
    even.elevation[k] = z;
    even.width[k] = k == 1 ? 0.0 : width;
  }
  EXPECT_LT(dense, DenseAreaError(survey, even));
}

// A V surveyed every metre, its left side half a millimetre above its right: some 5000 levels.
std::vector<SurveyPoint> FinelySurveyedV() {
  std::vector<SurveyPoint> survey;
  for (int i = -2501; i <= 2501; ++i)
    survey.push_back({1.0 * i, 100.0 + 0.001 * std::abs(i) + (i < 0 ? 0.0005 : 0.0)});
  return survey;
}

// The curved bed above cut from a terrain model: some 1500 distinct levels, more than the exact
// choice weighs; the area is still compared at every one of them.
TEST(SurveyToSection, ThousandsOfLevelsBecomeFifteenRowsWithTheirAreaError) {
  std::vector<SurveyPoint> survey;
  for (int k = 800; k >= 1; --k)
    survey.push_back({-0.04 * k, 100.0 + 3.0 * std::pow(0.04 * k / 32.0, 2)});
  survey.push_back({0.0, 100.0});
  for (int k = 1; k <= 750; ++k)
    survey.push_back({0.028 * k, 100.0 + 3.2 * std::pow(0.028 * k / 20.0, 1.5)});
  const SurveyTable table = SurveyToSection(survey);
  ASSERT_EQ(table.status, SurveyStatus::Ok);
  EXPECT_GT(table.levelCount, 1400);  // well over the maxCandidateRows the exact choice weighs
  EXPECT_EQ(table.rowCount, 15);
  EXPECT_EQ(table.elevation[15], 103.0);
  ExpectNear(table.maxAreaError, DenseAreaError(survey, table), 0.0, 0.02);
  // Weighing all 1485 levels exactly (a choice of some seconds) gives 2.45 %.
  EXPECT_LT(table.maxAreaError, 0.025);
}

// Ground g(x) surveyed at `points` stations evenly spread over [x0, x1]: a bed cut from a
// terrain model, its levels as many as its points but for the few two stations share.
template <typename Ground>
std::vector<SurveyPoint> Sampled(Ground g, double x0, double x1, int points) {
  std::vector<SurveyPoint> survey;
  for (int i = 0; i < points; ++i) {
    const double x = x0 + (x1 - x0) * i / (points - 1);
    survey.push_back({x, g(x)});
  }
  return survey;
}

// A parabolic bed 3 m deep, its right bank the higher.
std::vector<SurveyPoint> ParabolicBed(int points) {
  return Sampled([](double x) { return 100.0 + 3.0 * (x / 30.0) * (x / 30.0); }, -30.0, 30.5,
                 points);
}

// A parabolic main channel 2.6 m deep, a berm sloping from 102.6 to 103 m on the right over
// 20 m, then a steep bank.
std::vector<SurveyPoint> ChannelWithBerm(int points) {
  return Sampled(
      [](double x) {
        if (x < 10.0) return 100.0 + 2.6 * (x / 10.0) * (x / 10.0);
        if (x < 30.0) return 102.6 + 0.4 * (x - 10.0) / 20.0;
        return 103.0 + 3.0 * ((x - 30.0) / 8.0) * ((x - 30.0) / 8.0);
      },
      -12.0, 38.3, points);
}

// A wide parabolic bed with an island rising to some 103.5 m off its axis; banks at 105 m.
std::vector<SurveyPoint> BedWithIsland(int points) {
  return Sampled(
      [](double x) {
        const double bed = 100.0 + 5.0 * (x / 40.0) * (x / 40.0);
        return bed + 3.0 * std::exp(-((x - 12.0) / 4.0) * ((x - 12.0) / 4.0));
      },
      -40.0, 40.3, points);
}

// The survey's top width at level z over the whole survey (its ends are the banks), ground at z
// dry: every wetted stretch of every piece.
double SurveyWidth(const std::vector<SurveyPoint>& survey, double z) {
  double width = 0.0;
  for (std::size_t i = 0; i + 1 < survey.size(); ++i) {
    const double low = std::min(survey[i].elevation, survey[i + 1].elevation);
    const double high = std::max(survey[i].elevation, survey[i + 1].elevation);
    const double run = survey[i + 1].station - survey[i].station;
    if (z >= high && z > low)
      width += run;
    else if (z > low)
      width += run * (z - low) / (high - low);
  }
  return width;
}

// The largest relative area error of a table with rows at the given levels (widths those of the
// survey, to the millimetre), at every level of the survey and at eight points between
// consecutive ones.
double AreaErrorOfRows(const std::vector<SurveyPoint>& survey, const std::vector<double>& levels,
                       const std::vector<double>& rows) {
  std::vector<double> widths;
  for (std::size_t k = 0; k < rows.size(); ++k)
    widths.push_back(k == 0 ? 0.0 : std::round(SurveyWidth(survey, rows[k]) * 1000.0) / 1000.0);
  const double left = survey.front().station;
  const double right = survey.back().station;
  double largest = 0.0;
  std::size_t k = 1;  // the layer from rows[k-1] to rows[k]
  double tableArea = 0.0;
  for (std::size_t c = 0; c + 1 < levels.size(); ++c) {
    for (int s = 1; s <= 8; ++s) {
      const double z = levels[c] + (levels[c + 1] - levels[c]) * s / 8.0;
      while (z > rows[k]) {
        tableArea += (rows[k] - rows[k - 1]) * (widths[k - 1] + widths[k]) / 2.0;
        ++k;
      }
      const double dy = z - rows[k - 1];
      const double spread = (widths[k] - widths[k - 1]) / (rows[k] - rows[k - 1]);
      const double table = tableArea + dy * (widths[k - 1] + spread * dy / 2.0);
      const double area = SurveyArea(survey, left, right, z);
      largest = std::max(largest, std::abs(table - area) / area);
    }
  }
  return largest;
}

// The survey's distinct levels from the bed to the lower bank top.
std::vector<double> Levels(const std::vector<SurveyPoint>& survey) {
  const double top = std::min(survey.front().elevation, survey.back().elevation);
  std::vector<double> levels;
  for (const SurveyPoint& p : survey)
    if (p.elevation <= top) levels.push_back(p.elevation);
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

// The integral over depth of |survey width - table width| / survey area of a table with rows at
// the given levels (widths those of the survey), at the two Gauss points of every stretch
// between consecutive levels, where the survey's width runs straight.
double WidthIntegralOfRows(const std::vector<SurveyPoint>& survey,
                           const std::vector<double>& levels, const std::vector<double>& rows) {
  const double gauss = 1.0 / std::sqrt(3.0);
  const double left = survey.front().station;
  const double right = survey.back().station;
  double integral = 0.0;
  std::size_t k = 1;
  for (std::size_t c = 0; c + 1 < levels.size(); ++c) {
    if (levels[c] >= rows[k]) ++k;
    const double h = levels[c + 1] - levels[c];
    const double w0 = SurveyWidth(survey, rows[k - 1]);
    const double spread = (SurveyWidth(survey, rows[k]) - w0) / (rows[k] - rows[k - 1]);
    for (const double point : {-gauss, gauss}) {
      const double z = levels[c] + h * (1.0 + point) / 2.0;
      const double table = w0 + spread * (z - rows[k - 1]);
      integral +=
          h / 2.0 * std::abs(SurveyWidth(survey, z) - table) / SurveyArea(survey, left, right, z);
    }
  }
  return integral;
}

TEST(SurveyToSection, FifteenRowsOfTheBestChoiceAmongEveryLevel) {
  struct Case {
    std::string name;
    std::vector<SurveyPoint> survey;
  };
  const Case cases[] = {
      {"parabolic bed, 17 levels", ParabolicBed(17)},
      {"parabolic bed, 19 levels", ParabolicBed(19)},
      {"channel with a berm, 19 levels", ChannelWithBerm(19)},
      {"bed with an island, 20 levels", BedWithIsland(20)},
      {"curved bed, steeper on the right",
       Sampled(
           [](double x) {
             return 100.0 + (x < 0 ? 3.0 * x * x / 100.0 : 3.2 * std::pow(x / 8.0, 1.5));
           },
           -10.0, 8.1, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> levels = Levels(c.survey);
    ASSERT_GT(levels.size(), 15u);
    const SurveyTable table = SurveyToSection(c.survey);
    ASSERT_EQ(table.status, SurveyStatus::Ok);
    ASSERT_EQ(table.levelCount, static_cast<int>(levels.size()));
    std::vector<double> chosen;
    for (int k = 1; k <= table.rowCount; ++k) chosen.push_back(table.elevation[k]);
    ExpectNear(table.maxAreaError, AreaErrorOfRows(c.survey, levels, chosen), 1e-12, 1e-8);

    // Every choice of the 13 rows between the bed and the top among the levels in between: the
    // one of least integral has the error of the rows chosen.
    const std::size_t inner = levels.size() - 2;
    std::vector<bool> pick(inner, false);
    std::fill(pick.end() - 13, pick.end(), true);
    double leastIntegral = 1e300;
    std::vector<double> best;
    do {
      std::vector<double> rows = {levels.front()};
      for (std::size_t i = 0; i < inner; ++i)
        if (pick[i]) rows.push_back(levels[i + 1]);
      rows.push_back(levels.back());
      const double integral = WidthIntegralOfRows(c.survey, levels, rows);
      if (integral < leastIntegral) {
        leastIntegral = integral;
        best = rows;
      }
    } while (std::next_permutation(pick.begin(), pick.end()));
    // (The berm's 19 levels hold a width curve 15 rows follow to the rounding.)
    ExpectNear(WidthIntegralOfRows(c.survey, levels, chosen), leastIntegral, 1e-12, 1e-9);
    EXPECT_LE(AreaErrorOfRows(c.survey, levels, chosen),
              AreaErrorOfRows(c.survey, levels, best) * (1.0 + 1e-9) + 1e-12);
  }
}

TEST(SurveyToSection, DenseSurveysKeepTheErrorOfTheExactChoiceAmongEveryLevel) {
  // The bound of each case is the largest area error of the rows that the least integral of
  // |survey width - table width| / area picks among every level of the survey, by a shortest
  // path over all of them (minutes of computing at 5,000 levels): the exhaustive choice the
  // conversion stood for when it weighed only a few hundred levels.
  struct Case {
    std::string name;
    std::vector<SurveyPoint> survey;
    int levels;
    double bound;
  };
  const Case cases[] = {
      {"parabolic bed, 400 points", ParabolicBed(400), 396, 0.01792645},
      {"parabolic bed, 2,000 points", ParabolicBed(2000), 1983, 0.02882397},
      {"parabolic bed, 5,000 points", ParabolicBed(5000), 4954, 0.02923290},
      {"channel with a berm, 400 points", ChannelWithBerm(400), 365, 0.01505557},
      {"channel with a berm, 2,000 points", ChannelWithBerm(2000), 1828, 0.02871004},
      {"channel with a berm, 5,000 points", ChannelWithBerm(5000), 4568, 0.03250298},
      {"bed with an island, 400 points", BedWithIsland(400), 398, 0.02731005},
      {"bed with an island, 2,000 points", BedWithIsland(2000), 1992, 0.02546313},
      {"bed with an island, 5,000 points", BedWithIsland(5000), 4973, 0.03058301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurveyTable table = SurveyToSection(c.survey);
    ASSERT_EQ(table.status, SurveyStatus::Ok);
    EXPECT_EQ(table.levelCount, c.levels);
    EXPECT_EQ(table.rowCount, 15);
    EXPECT_LE(table.maxAreaError, c.bound * (1.0 + 1e-6));
  }
}

TEST(SurveyToSection, BadSurveysAreRefused) {
  const double nan = std::nan("");
  struct Case {
    std::string name;
    std::vector<SurveyPoint> survey;
    SurveyStatus status;
    int point;
  };
  const Case cases[] = {
      {"two points", {{0, 12}, {4, 10}}, SurveyStatus::TooFewPoints, 0},
      {"an elevation not a number", {{0, 12}, {4, nan}, {8, 12}}, SurveyStatus::NotFinite, 2},
      {"a station going back",
       {{0, 12}, {4, 10}, {3.5, 11}, {8, 12}},
       SurveyStatus::StationsNotIncreasing,
       3},
      {"the lowest point at the end", {{0, 12}, {4, 11}, {8, 10}}, SurveyStatus::NoChannel, 0},
      {"no ground above the bed on the right",
       {{0, 12}, {4, 10}, {8, 10}},
       SurveyStatus::NoChannel,
       0},
      {"the lower bank top at elevation 0",
       {{0, 0}, {4, -2}, {8, 1}},
       SurveyStatus::ZeroTopElevation,
       0},
      {"more levels than the choice of rows handles", FinelySurveyedV(),
       SurveyStatus::TooManyLevels, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurveyTable table = SurveyToSection(c.survey);
    EXPECT_EQ(table.status, c.status);
    EXPECT_EQ(table.point, c.point);
    EXPECT_EQ(table.rowCount, 0);
  }
}

TEST(SurveyToSection, ALevelAtElevationZeroAboveTheBedIsNoRow) {
  // A blank or zero elevation ends a table, so the level at 0 m is left to the layer around it.
  const std::vector<SurveyPoint> survey = {{1, 1}, {2, 0}, {4, -1}, {6, 1}};
  const SurveyTable table = SurveyToSection(survey);
  ASSERT_EQ(table.status, SurveyStatus::Ok);
  EXPECT_EQ(TableRows(table), (Rows{{-1, 0}, {1, 5}}));
  EXPECT_GT(table.maxAreaError, 0.0);
}

TEST(ReadSurveyCsv, SpanishAndPeriodFilesReadTheSame) {
  const std::vector<SurveyPoint> expected = {{0, 12.5}, {4.25, 10}, {10, 10}, {14, 12.5}};
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"commas, periods", "0,12.5\n4.25,10\n10,10\n14,12.5\n"},
      {"semicolons, decimal commas, header, CRLF",
       "Abscisa;Cota\r\n0;12,5\r\n4,25;10\r\n\r\n10;10\r\n14;12,5\r\n"},
      {"tabs, decimal commas, byte-order mark, blanks, trailing empty fields",
       "\xEF\xBB\xBF"
       "estación\tcota\n 0 \t 12,5\t\n4,25\t10\n10\t+10\n14\t12,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurveyFile file = ReadSurveyCsv(c.text);
    ASSERT_EQ(file.status, SurveyStatus::Ok);
    ASSERT_EQ(file.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(file.points[i].station, expected[i].station);
      EXPECT_EQ(file.points[i].elevation, expected[i].elevation);
    }
  }
}

TEST(ReadSurveyCsv, LinesThatAreNotTwoNumbersAreRefusedWithTheirNumber) {
  struct Case {
    std::string name;
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"a second header", "x,z\n0,12\nx,z\n", 3},
      {"a first point with a third field, no header", "0,12,x\n4,10\n8,12\n", 1},
      {"a first point with a decimal comma between commas", "0,12,5\n4,10\n8,12\n", 1},
      {"a decimal comma between commas", "0,12\n4,10,5\n", 2},
      {"a third number", "0;12\n4;10;7\n", 2},
      {"one number", "0;12\n\n4\n", 3},
      {"period and comma in one number", "0;12\n4;1.000,5\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurveyFile file = ReadSurveyCsv(c.text);
    EXPECT_EQ(file.status, SurveyStatus::UnreadableLine);
    EXPECT_EQ(file.line, c.line);
    EXPECT_TRUE(file.points.empty());
  }
  // Values beyond a double read as not finite, for the conversion to refuse.
  const SurveyFile huge = ReadSurveyCsv("0;12\n4;1e999\n8;12\n");
  ASSERT_EQ(huge.status, SurveyStatus::Ok);
  EXPECT_EQ(SurveyToSection(huge.points).status, SurveyStatus::NotFinite);
}

}  // namespace
}  // namespace orvandel::natural
