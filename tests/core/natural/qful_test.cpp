#include "core/natural/qful.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numbers/number.h"
#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

using testing::ExpectNear;

TEST(Qful, BuildsTheDerivedTablesOfTheExampleSection) {
  const NaturalSection section = testing::ExampleSection();
  const double root5 = std::sqrt(5.0);
  struct Row {
    int k;
    double h, m, A, P, Q;
  };
  const Row rows[] = {
      {1, 0.0, 0.0, 0.0, 0.0, 0.0},
      {2, 1.0, 2.0, 2.0, 2.0 * root5, 1.2329},
      {3, 2.0, 2.0, 8.0, 4.0 * root5, 7.8283},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.k);
    ExpectNear(section.levelHeight[row.k], row.h);
    ExpectNear(section.sideSlope[row.k], row.m);
    ExpectNear(section.levelArea[row.k], row.A);
    ExpectNear(section.levelPerimeter[row.k], row.P);
    ExpectNear(section.levelDischarge[row.k], row.Q, 1e-4);
  }
  // Manning with the exact table: Q(3) = 8^(5/3) sqrt(0.001) / (0.03 (4 sqrt 5)^(2/3)).
  ExpectNear(section.bankfullCapacity,
             std::pow(8.0, 5.0 / 3.0) * std::sqrt(0.001) / (0.03 * std::pow(4 * root5, 2.0 / 3.0)));
  EXPECT_EQ(section.rowCount, 3);
  EXPECT_EQ(section.tableRoughness, 0.03);

  common::SetDecimalSeparator('.');
  EXPECT_EQ(common::FormatFixed(section.bedElevation, "0.00"), "100.00");
  EXPECT_EQ(common::FormatFixed(section.bankfullElevation, "0.00"), "102.00");
  EXPECT_EQ(common::FormatFixed(section.bankfullWidth, "0.00"), "8.00");
  EXPECT_EQ(common::FormatFixed(section.bankfullHeight, "0.00"), "2.00");
  EXPECT_EQ(common::FormatFixed(section.bankfullCapacity, "0.00"), "7.83");
}

TEST(Qful, FlatBedIsWettedAndVShapedBedAddsNothing) {
  const NaturalSection flat =
      testing::Loaded(testing::Entries({{10.0, 3.0}, {11.0, 5.0}}, 0.02, 0.01));
  ExpectNear(flat.levelPerimeter[1], 3.0);
  ExpectNear(flat.levelPerimeter[2], 3.0 + 2.0 * std::sqrt(2.0));
  ExpectNear(flat.levelArea[2], 4.0);

  const NaturalSection vee = testing::ExampleSection();
  EXPECT_EQ(vee.levelPerimeter[1], 0.0);
}

TEST(Qful, SingleBedRowHasNoHeightAndNoCapacity) {
  const NaturalSection section =
      testing::Loaded(testing::Entries({{100.0, 3.0}, {0.0, 4.0}}, 0.03, 0.001));
  EXPECT_EQ(section.rowCount, 1);
  EXPECT_EQ(section.bankfullHeight, 0.0);
  EXPECT_EQ(section.bankfullCapacity, 0.0);
  EXPECT_EQ(section.bankfullWidth, 3.0);
}

TEST(Qful, RefusesWhatTheTablesCannotBeBuiltFrom) {
  struct Case {
    const char* name;
    int rowCount;
    double n, slope;
    Status status;
  };
  const Case cases[] = {
      {"no roughness", 3, 0.0, 0.001, Status::MissingRoughness},
      {"negative roughness", 3, -0.03, 0.001, Status::NegativeRoughness},
      {"roughness not a number", 3, std::nan(""), 0.001, Status::NegativeRoughness},
      {"no slope", 3, 0.03, 0.0, Status::MissingSlope},
      {"negative slope", 3, 0.03, -0.001, Status::NegativeSlope},
      {"no rows", 0, 0.03, 0.001, Status::InvalidRowCount},
      {"more rows than the table holds", 16, 0.03, 0.001, Status::InvalidRowCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NaturalSection section = testing::ExampleSection();
    section.rowCount = c.rowCount;
    section.slope = c.slope;
    EXPECT_EQ(Qful(section, c.n), c.status);
    EXPECT_FALSE(section.accepted);
    EXPECT_EQ(section.bankfullHeight, 2.0);
  }
}

}  // namespace
}  // namespace orvandel::natural
