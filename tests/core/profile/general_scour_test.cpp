#include "core/profile/general_scour.h"

#include <gtest/gtest.h>

#include <limits>

#include "reach_fixture.h"

namespace orvandel::profile {
namespace {

using testing::ExpectClose;
using testing::untouched;

// A section of 20 m2 and 15 m of wetted perimeter at a profile depth of 2 m, flowing at 1.5 m/s
// with n = 0.035.
ProfileState ScourSection() {
  ProfileState state;
  state.curStation = 7;
  state.roughness = 0.035;
  state.sectionVelocity[7] = 1.5;
  state.flowArea[7] = 20.0;
  state.wettedPerimeter = 15.0;
  state.profileDepth[7] = 2.0;
  state.scourDepth[7] = untouched;
  return state;
}

TEST(GeneralScour, ComputesTheScourDepthOfASection) {
  struct Case {
    const char* name;
    double diameter_mm;
    double exponent;
    double scourDepth;
  };
  const Case cases[] = {
      {"fine gravel scours the bed", 10.0, 0.7301, 0.4300},
      {"boulders of a metre leave the flow above the bed", 1000.0, 1.0, -1.0707},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state = ScourSection();
    ASSERT_EQ(PrepareScour(state, c.diameter_mm), Status::Ok);
    ExpectClose(state.grainDiameter, c.diameter_mm / 1000.0);
    ExpectClose(state.scourExponent, c.exponent, 0.0, 5e-5);
    ASSERT_EQ(FrictionSlope(state), Status::Ok);
    ExpectClose(state.frictionSlope, 0.0018782, 0.0, 5e-8);
    ASSERT_EQ(Socavacion(state), Status::Ok);
    ExpectClose(state.scourDepth[7], c.scourDepth, 0.0, 5e-5);
  }
}

TEST(GeneralScour, ExponentByGrainDiameterJumpsAt28And182Millimetres) {
  struct Case {
    double diameter_mm;
    double exponent;
  };
  const Case cases[] = {
      {0.0, 0.0},      {0.05, 0.6976},  {1.0, 0.7163},   {10.0, 0.7301},
      {27.9, 0.7361},  {28.0, 0.7634},  {100.0, 0.7839}, {181.9, 0.7931},
      {182.0, 0.7920}, {999.0, 0.8396}, {1000.0, 1.0},   {5000.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter_mm);
    ExpectClose(ScourExponent(c.diameter_mm / 1000.0), c.exponent, 0.0, 5e-5);
  }
}

TEST(GeneralScour, RefusesWhatTheFormulaCannotTake) {
  ProfileState state = ScourSection();
  state.grainDiameter = 0.01;
  state.scourExponent = 0.7;
  EXPECT_EQ(PrepareScour(state, -5.0), Status::NegativeGrainDiameter);
  EXPECT_EQ(state.grainDiameter, 0.0) << "a refused diameter computes no scour";
  EXPECT_EQ(state.scourExponent, 0.0);
  EXPECT_EQ(PrepareScour(state, std::numeric_limits<double>::quiet_NaN()),
            Status::NegativeGrainDiameter);

  struct Case {
    const char* name;
    double roughness;
    double diameter_mm;
    Status status;
  };
  const Case cases[] = {
      {"zero roughness", 0.0, 10.0, Status::ZeroRoughness},
      {"negative roughness", -0.035, 10.0, Status::NegativeRoughness},
      {"no grain diameter", 0.035, 0.0, Status::NoGrainDiameter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState section = ScourSection();
    ASSERT_EQ(PrepareScour(section, c.diameter_mm), Status::Ok);
    section.roughness = c.roughness;
    ASSERT_EQ(FrictionSlope(section), Status::Ok);
    EXPECT_EQ(Socavacion(section), c.status);
    EXPECT_EQ(section.scourDepth[7], untouched);
  }

  ProfileState dry = ScourSection();
  dry.flowArea[7] = 0.0;
  dry.frictionSlope = untouched;
  EXPECT_EQ(FrictionSlope(dry), Status::NoFlowArea);
  EXPECT_EQ(dry.frictionSlope, untouched);
}

}  // namespace
}  // namespace orvandel::profile
