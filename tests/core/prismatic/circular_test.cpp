#include "core/prismatic/circular.h"

#include <gtest/gtest.h>

#include <string>

#include "common/numbers/number.h"
#include "tests/core/prismatic/shown.h"

namespace orvandel::prismatic {
namespace {

class CircularTest : public ::testing::Test {
 protected:
  common::ScopedDecimalSeparator period_{'.'};
  const Pipe metrePipe_{1.0, 0.013, 0.001};
};

TEST_F(CircularTest, FullAndMaximumDischarges) {
  const FullPipe full = Maximo(metrePipe_);
  ASSERT_EQ(full.status, Status::Ok);
  EXPECT_EQ(Three(full.fullDischarge), "0.758");
  EXPECT_EQ(Three(full.maxDischarge), "0.816");
  EXPECT_DOUBLE_EQ(full.atMaximum.y, 0.94);
  EXPECT_DOUBLE_EQ(Geometria(metrePipe_, full.fullDischarge, 1.0).discharge, full.fullDischarge);
}

struct NormalCase {
  const char* name;
  Pipe pipe;
  double Q;
  int steps;
  const char *yn, *Fr, *yc, *Vc;
  bool marchedUp;
};

TEST_F(CircularTest, NormalAndCriticalDepthsByMarching) {
  // clang-format off
  const NormalCase cases[] = {
      {"subcritical, from the half-full depth", {1.0, 0.013, 0.001}, 0.5, 94,
       "0.59", "0.468", "0.40", "1.72", false},
      {"supercritical, from the bottom", {0.6, 0.013, 0.02}, 0.2, 196,
       "0.20", "2.107", "0.29", "1.49", true},
      {"a trickle, still subcritical one step above the invert", {1.0, 0.013, 0.001}, 1e-9, 1,
       "0.00", "0.000", "0.00", "0.00", false},
  };
  // clang-format on
  for (const NormalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FullPipe full = Maximo(c.pipe);
    const DepthSearch search = Circular(c.pipe, full, c.Q);
    ASSERT_EQ(search.status, Status::Ok);
    EXPECT_EQ(search.steps, c.steps);
    EXPECT_FALSE(search.stoppedAtMaximum);
    EXPECT_EQ(Two(search.workingDepth), c.yn);
    EXPECT_NEAR(search.workingDepth - search.section.y, 0.001, 1e-12);
    const double Fr = PipeFroude(c.Q, search.section);
    EXPECT_EQ(Three(Fr), c.Fr);
    const CriticalMarch critical =
        Criticac(c.pipe, full.fullDischarge, c.Q, search.workingDepth, Fr);
    ASSERT_EQ(critical.status, Status::Ok);
    EXPECT_EQ(critical.marchedUp, c.marchedUp);
    EXPECT_GE(critical.workingDepth, 0.0);
    EXPECT_EQ(Two(critical.workingDepth), c.yc);
    EXPECT_EQ(Two(critical.Vc), c.Vc);
  }
}

TEST_F(CircularTest, FullPipeCriticalMarchStartsBelowTheCrown) {
  const FullPipe full = Clleno(metrePipe_);
  const CriticalMarch critical =
      Criticac(metrePipe_, full.fullDischarge, full.fullDischarge, 1.0, 0.0);
  EXPECT_EQ(Two(critical.workingDepth), "0.49");
  EXPECT_EQ(Two(critical.Vc), "1.96");
}

TEST_F(CircularTest, HalfTheFullDischargeIsTheHalfFullSection) {
  const FullPipe full = Maximo(metrePipe_);
  const DepthSearch search = Circular(metrePipe_, full, full.fullDischarge / 2.0);
  EXPECT_EQ(search.steps, 0);
  EXPECT_DOUBLE_EQ(search.workingDepth, 0.5);
  EXPECT_DOUBLE_EQ(search.section.y, 0.5);
  EXPECT_DOUBLE_EQ(search.section.T, Geometria(metrePipe_, full.fullDischarge, 0.5).T);
}

TEST_F(CircularTest, DischargeMissedByTheGridHoldsAtTheDepthOfMaximumDischarge) {
  // A 1 cm pipe: the 1 mm grid straddles the peak of the discharge curve.
  const Pipe tiny{0.01, 0.013, 0.001};
  const FullPipe full = Maximo(tiny);
  const DepthSearch search = Circular(tiny, full, full.maxDischarge);
  ASSERT_EQ(search.status, Status::Ok);
  EXPECT_TRUE(search.stoppedAtMaximum);
  EXPECT_DOUBLE_EQ(search.workingDepth, 0.94 * tiny.D);
  EXPECT_DOUBLE_EQ(search.section.A, full.atMaximum.A);
}

TEST_F(CircularTest, MarchesStopAtTheirStepCaps) {
  const FullPipe full = Maximo(metrePipe_);
  EXPECT_EQ(Circular(metrePipe_, full, 0.5, 93).status, Status::NoConvergence);
  EXPECT_EQ(Circular(metrePipe_, full, 0.5, 94).status, Status::Ok);
  EXPECT_EQ(Criticac(metrePipe_, full.fullDischarge, 0.5, 0.594, 0.468, 10).status,
            Status::NoConvergence);
}

TEST_F(CircularTest, PipesWithoutDiameterRoughnessOrSlopeAreRefused) {
  const Pipe cases[] = {
      {0.0, 0.013, 0.001}, {-1.0, 0.013, 0.001}, {1.0, 0.0, 0.001}, {1.0, 0.013, -0.001}};
  for (const Pipe& p : cases) {
    EXPECT_EQ(Maximo(p).status, Status::InvalidInput);
    EXPECT_EQ(Circular(p, Maximo(p), 0.5).status, Status::InvalidInput);
  }
}

}  // namespace
}  // namespace orvandel::prismatic
