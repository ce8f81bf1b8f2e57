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

// The curved bed above cut from a terrain model: some 1500 distinct levels, more than the choice
// weighs as rows; the area is still compared at every one of them.
TEST(SurveyToSection, ThousandsOfLevelsBecomeFifteenRowsWithTheirAreaError) {
  std::vector<SurveyPoint> survey;
  for (int k = 800; k >= 1; --k)
    survey.push_back({-0.04 * k, 100.0 + 3.0 * std::pow(0.04 * k / 32.0, 2)});
  survey.push_back({0.0, 100.0});
  for (int k = 1; k <= 750; ++k)
    survey.push_back({0.028 * k, 100.0 + 3.2 * std::pow(0.028 * k / 20.0, 1.5)});
  const SurveyTable table = SurveyToSection(survey);
  ASSERT_EQ(table.status, SurveyStatus::Ok);
  EXPECT_GT(table.levelCount, 1400);  // well over the maxCandidateRows the choice weighs
  EXPECT_EQ(table.rowCount, 15);
  EXPECT_EQ(table.elevation[15], 103.0);
  ExpectNear(table.maxAreaError, DenseAreaError(survey, table), 0.0, 0.02);
  // Weighing all 1485 levels as rows (a choice of some seconds) gives 2.45 %: the candidates lose
  // nothing.
  EXPECT_LT(table.maxAreaError, 0.025);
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
