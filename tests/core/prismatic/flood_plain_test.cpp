#include "core/prismatic/flood_plain.h"

#include <gtest/gtest.h>

#include <string>

#include "common/numbers/number.h"
#include "tests/core/prismatic/shown.h"

namespace orvandel::prismatic {
namespace {

// A trapezoid B = 2 m, z = 1.5, banks 1 m high, beside a 20 m flood zone of roughness 0.035.
FloodPlain Channel(double floodWidth = 20.0, double floodRoughness = 0.035) {
  FloodPlain plain;
  plain.n = 0.015;
  plain.S = 0.001;
  plain.bankfull = Lleno({2.0, 1.5}, plain.n, plain.S, 1.0);
  plain.floodWidth = floodWidth;
  plain.floodRoughness = floodRoughness;
  return plain;
}

class FloodPlainTest : public ::testing::Test {
 protected:
  common::ScopedDecimalSeparator period_{'.'};
};

TEST_F(FloodPlainTest, DepthAboveTheBanksIsTheFirstStepThatCarriesTheDischarge) {
  const FloodPlain plain = Channel();
  ASSERT_EQ(Three(plain.bankfull.bankfullCapacity), "5.390");
  const OverbankResult r = Qdesbord(plain, 8.5);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.steps, 68);
  EXPECT_EQ(Two(r.flow.overDepth), "0.17");
  EXPECT_GE(r.flow.compositeDischarge, 8.5);
  EXPECT_LT(Qdesbord2(plain, r.flow.overDepth - 0.0025).compositeDischarge, 8.5);

  const CompositeColumns c = SplitComposite(plain, r.flow, 8.5);
  EXPECT_EQ(Two(c.sectionVelocity), "1.23");
  EXPECT_EQ(Two(c.sectionTopWidth), "20.34");
  EXPECT_EQ(Three(c.mainDischarge), "7.830");
  EXPECT_EQ(Two(c.mainVelocity), "1.79");
  EXPECT_EQ(Two(c.mainTopWidth), "5.34");
  EXPECT_EQ(Three(c.mainFroude), "0.630");
  EXPECT_EQ(Three(c.floodDischarge), "0.670");
  EXPECT_EQ(Two(c.floodVelocity), "0.26");
  EXPECT_EQ(Two(c.floodTopWidth), "15.00");
  EXPECT_LT(c.bankfullFroude, 1.0);
}

TEST_F(FloodPlainTest, DischargeAtADepthAboveTheBanks) {
  const FloodPlain plain = Channel();
  const CompositeDischarge flow = Qdesbord2(plain, 1.2 - 1.0);
  EXPECT_EQ(Three(flow.compositeDischarge), "9.221");
  const CompositeColumns c = SplitComposite(plain, flow, flow.compositeDischarge);
  EXPECT_EQ(Three(c.mainDischarge), "8.316");
  EXPECT_EQ(Three(c.floodDischarge), "0.904");
  EXPECT_GT(c.bankfullFroude, 1.0);
  EXPECT_LT(c.bankfullFroude, 1.01);
}

TEST_F(FloodPlainTest, JustAboveTheCapacityTakesOneStep) {
  const FloodPlain plain = Channel();
  const OverbankResult r = Qdesbord(plain, plain.bankfull.bankfullCapacity + 1e-6);
  EXPECT_EQ(r.steps, 1);
  EXPECT_DOUBLE_EQ(r.flow.overDepth, 0.0025);
}

TEST_F(FloodPlainTest, MainChannelShareIsCappedAtTheWholeDischarge) {
  const FloodPlain plain = Channel();
  const CompositeDischarge flow = Qdesbord2(plain, 0.1);
  const CompositeColumns c = SplitComposite(plain, flow, flow.mainDischarge / 2.0);
  EXPECT_DOUBLE_EQ(c.mainDischarge, flow.mainDischarge / 2.0);
  EXPECT_EQ(c.floodDischarge, 0.0);
}

TEST_F(FloodPlainTest, StripsWithoutWidthOrRoughnessAreRefused) {
  struct Case {
    const char* name;
    double floodWidth, floodRoughness;
  };
  const Case cases[] = {
      {"flood zone as wide as the bank-full top width", 5.0, 0.035},
      {"flood zone narrower than the channel", 4.0, 0.035},
      {"no flood roughness", 20.0, 0.0},
      {"negative flood roughness", 20.0, -0.035},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FloodPlain plain = Channel(c.floodWidth, c.floodRoughness);
    EXPECT_FALSE(FloodPlainIsUsable(plain));
    EXPECT_EQ(Qdesbord(plain, 8.5).status, Status::InvalidInput);
  }
}

TEST_F(FloodPlainTest, MarchStopsAtItsStepCap) {
  const FloodPlain plain = Channel();
  EXPECT_EQ(Qdesbord(plain, 8.5, 67).status, Status::NoConvergence);
  EXPECT_EQ(Qdesbord(plain, 8.5, 68).status, Status::Ok);
  EXPECT_EQ(Qdesbord(plain, 1e30).status, Status::NoConvergence);
}

}  // namespace
}  // namespace orvandel::prismatic
