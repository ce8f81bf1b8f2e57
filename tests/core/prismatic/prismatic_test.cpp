#include "core/prismatic/prismatic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/numbers/number.h"
#include "tests/core/prismatic/shown.h"

namespace orvandel::prismatic {
namespace {

// What the window shows for a channel, with its formats.
struct Shown {
  const char *yn, *T, *V, *Fr, *yc, *Vc;
  const char* QatNormalDepth;
};

struct Channel {
  const char* name;
  PrismaticSection section;
  double n, S, Q;
  Shown shown;
};

// clang-format off
const Channel channels[] = {
    {"trapezoid",
     {2.0, 1.5}, 0.015, 0.001, 5.0,
     {"0.96", "4.89", "1.51", "0.585", "0.71", "2.28", "5.000"}},
    {"rectangle, normal depth above the 1 m start",
     {1.5, 0.0}, 0.013, 0.0005, 2.0,
     {"1.28", "1.50", "1.04", "0.295", "0.57", "2.36", "2.000"}},
    {"triangle, estimates alternating about the answer",
     {0.0, 1.0}, 0.02, 0.002, 0.8,
     {"0.88", "1.76", "1.03", "0.494", "0.67", "1.81", "0.800"}},
};
// clang-format on

class PrismaticTest : public ::testing::Test {
 protected:
  common::ScopedDecimalSeparator period_{'.'};
};

TEST_F(PrismaticTest, ChannelsShowTheirUniformAndCriticalFlow) {
  for (const Channel& c : channels) {
    SCOPED_TRACE(c.name);
    const NormalResult normal = Normal(c.section, c.n, c.S, c.Q);
    ASSERT_EQ(normal.status, Status::Ok);
    EXPECT_EQ(Two(normal.yn), c.shown.yn);
    EXPECT_EQ(Two(normal.T), c.shown.T);
    EXPECT_EQ(Two(normal.V), c.shown.V);
    EXPECT_EQ(Three(normal.Fr), c.shown.Fr);
    EXPECT_DOUBLE_EQ(normal.A * normal.V, c.Q);

    const CriticalResult critical = Critica(c.section, c.Q);
    ASSERT_EQ(critical.status, Status::Ok);
    EXPECT_EQ(Two(critical.yc), c.shown.yc);
    EXPECT_EQ(Two(critical.Vc), c.shown.Vc);

    // The discharge at the normal depth gives the requested one back within the iteration's
    // tolerance, with the same top width, velocity and Froude number on show.
    const DischargeResult back = Normal2(c.section, c.n, c.S, normal.yn);
    ASSERT_EQ(back.status, Status::Ok);
    EXPECT_EQ(Three(back.Q), c.shown.QatNormalDepth);
    EXPECT_EQ(Two(back.T), c.shown.T);
    EXPECT_EQ(Two(back.V), c.shown.V);
    EXPECT_EQ(Three(back.Fr), c.shown.Fr);
  }
}

TEST_F(PrismaticTest, BankfullTrapezoidCarriesWhatUniformFlowCarriesAtBankHeight) {
  const PrismaticSection trapezoid{2.0, 1.5};
  const BankfullResult full = Lleno(trapezoid, 0.015, 0.001, 1.0);
  ASSERT_EQ(full.status, Status::Ok);
  EXPECT_DOUBLE_EQ(full.bankfullArea, 3.5);
  EXPECT_DOUBLE_EQ(full.bankfullPerimeter, 2.0 + 2.0 * std::sqrt(3.25));
  EXPECT_EQ(full.bankfullTopWidth, 5.0F);
  EXPECT_EQ(Three(full.bankfullCapacity), "5.390");
  EXPECT_NEAR(full.bankfullCapacity, Normal2(trapezoid, 0.015, 0.001, 1.0).Q, 1e-12);
}

// The pass cap only decides the status: a run allowed exactly the passes it needs returns the
// same depth bit for bit, and one pass fewer is reported, never returned as a result.
TEST_F(PrismaticTest, PassCapNeverChangesAResult) {
  for (const Channel& c : channels) {
    SCOPED_TRACE(c.name);
    const NormalResult normal = Normal(c.section, c.n, c.S, c.Q);
    EXPECT_LT(normal.passes, 100);
    const NormalResult normalAtCap = Normal(c.section, c.n, c.S, c.Q, normal.passes);
    EXPECT_EQ(normalAtCap.status, Status::Ok);
    EXPECT_EQ(normalAtCap.yn, normal.yn);
    EXPECT_EQ(Normal(c.section, c.n, c.S, c.Q, normal.passes - 1).status, Status::NoConvergence);

    const CriticalResult critical = Critica(c.section, c.Q);
    EXPECT_LT(critical.passes, 100);
    const CriticalResult criticalAtCap = Critica(c.section, c.Q, critical.passes);
    EXPECT_EQ(criticalAtCap.status, Status::Ok);
    EXPECT_EQ(criticalAtCap.yc, critical.yc);
    EXPECT_EQ(criticalAtCap.Vc, critical.Vc);
    EXPECT_EQ(Critica(c.section, c.Q, critical.passes - 1).status, Status::NoConvergence);
  }
}

TEST_F(PrismaticTest, OverflowingDataEndAtThePassCap) {
  // n Q / sqrt(S) exceeds the largest double: the estimates are no longer numbers.
  const NormalResult r = Normal({2.0, 1.5}, 0.015, 1e-10, 1e308);
  EXPECT_EQ(r.status, Status::NoConvergence);
  EXPECT_EQ(r.passes, passCap);
}

TEST_F(PrismaticTest, NonPhysicalDataAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const PrismaticSection trapezoid{2.0, 1.5};
  struct Case {
    const char* name;
    PrismaticSection section;
    double n, S, amount;
  };
  const Case cases[] = {
      {"no section", {0.0, 0.0}, 0.015, 0.001, 5.0},
      {"negative base", {-1.0, 1.5}, 0.015, 0.001, 5.0},
      {"negative side slope", {2.0, -0.5}, 0.015, 0.001, 5.0},
      {"zero roughness", trapezoid, 0.0, 0.001, 5.0},
      {"negative roughness", trapezoid, -0.015, 0.001, 5.0},
      {"zero slope", trapezoid, 0.015, 0.0, 5.0},
      {"adverse slope", trapezoid, 0.015, -0.001, 5.0},
      {"zero discharge or depth", trapezoid, 0.015, 0.001, 0.0},
      {"negative discharge or depth", trapezoid, 0.015, 0.001, -5.0},
      {"not a number", trapezoid, nan, 0.001, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Normal(c.section, c.n, c.S, c.amount).status, Status::InvalidInput);
    EXPECT_EQ(Normal2(c.section, c.n, c.S, c.amount).status, Status::InvalidInput);
    EXPECT_EQ(Lleno(c.section, c.n, c.S, c.amount).status, Status::InvalidInput);
  }
  EXPECT_EQ(Critica({0.0, 0.0}, 5.0).status, Status::InvalidInput);
  EXPECT_EQ(Critica({-1.0, 1.5}, 5.0).status, Status::InvalidInput);
  EXPECT_EQ(Critica(trapezoid, 0.0).status, Status::InvalidInput);
  EXPECT_EQ(Critica(trapezoid, -5.0).status, Status::InvalidInput);
}

}  // namespace
}  // namespace orvandel::prismatic
