#include "core/profile/section_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "reach_fixture.h"

namespace orvandel::profile {
namespace {

using natural::Status;
using testing::ExpectClose;
using testing::untouched;

constexpr double gravity = 9.81;

// The V-shaped channel 2 m deep widening to 8 m: rows (100, 0), (101, 4), (102, 8), n = 0.03.
// Its bottom layer holds A = 2 y^2 and T = 4 y, the upper one A = 2 + d (4 + 2 d), T = 4 + 4 d.
SectionReading VReading(double sectionNumber, double slope = 0.001, double count = 3.0) {
  SectionReading reading;
  reading.sectionCount = count;
  reading.sectionNumber = sectionNumber;
  const double rows[3][2] = {{100.0, 0.0}, {101.0, 4.0}, {102.0, 8.0}};
  for (int k = 1; k <= 3; ++k) {
    reading.table.elevation[k] = rows[k - 1][0];
    reading.table.width[k] = rows[k - 1][1];
  }
  reading.table.roughness = 0.03;
  reading.table.slope = slope;
  return reading;
}

double VArea(double y) {
  return y <= 1.0 ? 2.0 * y * y : 2.0 + (y - 1.0) * (4.0 + 2.0 * (y - 1.0));
}
double VWidth(double y) {
  return y <= 1.0 ? 4.0 * y : 4.0 + 4.0 * (y - 1.0);
}

// Exact critical depth inside the V channel, Q^2 T = g A^3, by bisection on its depth.
double ExactCriticalDepth(double Q) {
  const std::function<double(double)> excess = [Q](double y) {
    return Q * Q * VWidth(y) - gravity * std::pow(VArea(y), 3.0);
  };
  double low = 1e-6;
  double high = 2.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (low + high) / 2.0;
    (excess(mid) > 0.0 ? low : high) = mid;
  }
  return low;
}

// The critical-depth march reports a grid height at most one step of 0.001 m plus the grid's
// own spacing below the exact depth.
void ExpectGridCriticalDepth(double reported, double Q) {
  const double exact = ExactCriticalDepth(Q);
  EXPECT_LE(reported, exact + 1e-9);
  EXPECT_GE(reported, exact - 0.0021);
}

TEST(SectionPreparation, PreparesInBankAndOverflowingSections) {
  struct Case {
    const char* name;
    double slope;
    double Q;
    natural::FloodPlain plain;
    bool overflow;
    double normalDepth;  // expected Yn, m
    double flowArea;     // expected A(k), m2, at the depth the march last evaluated
    bool criticalKnown;
  };
  // Q = 3: the 0.001 m march last evaluates 0.396 above row 2 and reports one step above it.
  // Q = 15 over B = 20, nz = 0.05: the 0.002 m march stops 0.376 above bank-full, where the main
  // channel holds 8 + 0.376 (8 + 0.376) and the plain 0.376 (20 - 8).
  // B = Tn = 8 with Q = 10: no flood plain, the channel alone rises 0.156 above its banks.
  // So = 0.02, Q = 30: uniform flow inside the banks but supercritical even full.
  const Case cases[] = {
      {"in-bank", 0.001, 3.0, {}, false, 1.397, VArea(1.396), true},
      {"overflow over a flood plain",
       0.001,
       15.0,
       {20.0, 0.05},
       true,
       2.376,
       8.0 + 0.376 * 8.376 + 0.376 * 12.0,
       true},
      {"overflow without a flood plain",
       0.001,
       10.0,
       {8.0, 0.05},
       true,
       2.156,
       8.0 + 0.156 * 8.156,
       true},
      {"supercritical even full", 0.02, 30.0, {}, false, 1.89, -1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state;
    state.sectionCriticalDepth[2] = untouched;
    const PreparationResult press = PrepareSection(state, VReading(2, c.slope), c.Q, c.plain);
    ASSERT_EQ(press.status, Status::Ok);
    EXPECT_TRUE(press.loaded);
    EXPECT_FALSE(press.lastSection);
    EXPECT_EQ(press.overflow, c.overflow);
    EXPECT_EQ(press.criticalKnown, c.criticalKnown);
    EXPECT_EQ(state.sectionSlot, 2);
    EXPECT_EQ(state.roughness, 0.03);
    EXPECT_EQ(state.sectionDischarge[2], c.Q);
    ExpectClose(state.sectionDepth[2], c.normalDepth, 0.0, c.flowArea > 0.0 ? 1e-9 : 0.005);
    if (c.flowArea > 0.0) {
      ExpectClose(state.flowArea[2], c.flowArea, 1e-9);
      ExpectClose(state.sectionVelocity[2], c.Q / c.flowArea, 1e-9);
    }
    EXPECT_TRUE(state.velocityComputed[2]);
    if (c.criticalKnown) {
      ExpectGridCriticalDepth(state.sectionCriticalDepth[2], c.Q);
    } else {
      EXPECT_TRUE(std::isnan(state.sectionCriticalDepth[2]));
    }
  }
}

TEST(SectionPreparation, OverflowKeepsTheSplitAndTheMainChannelShare) {
  ProfileState state;
  ASSERT_EQ(PrepareSection(state, VReading(1), 10.0, {8.0, 0.05}).floodPlainCase,
            natural::FloodPlainCase::WithoutFloodPlain);
  EXPECT_EQ(state.floodArea, 0.0);
  // The main channel's Manning discharge overshoots 10 m3/s on the last step and is cut to it.
  EXPECT_EQ(state.mainDischarge, 10.0);
  ExpectClose(state.sectionTopWidth[1], 8.0 + 2.0 * 0.156, 1e-9);
}

TEST(SectionPreparation, ADischargeEqualToTheBankfullCapacityStaysInTheBanks) {
  ProfileState state;
  ASSERT_EQ(Inicio(state, VReading(1), SectionChecks::Table), Status::Ok);
  const double full = state.sections[1].bankfullCapacity;
  const PreparationResult press = PrepareSection(state, VReading(1), full, {});
  ASSERT_EQ(press.status, Status::Ok);
  EXPECT_FALSE(press.overflow);
  EXPECT_EQ(state.layerRow, 3);
  EXPECT_GT(state.sectionDepth[1], 2.0 - 1e-9);
  EXPECT_LE(state.sectionDepth[1], 2.0 + 0.0011);
}

TEST(SectionPreparation, AZeroDischargeOnTheLastSectionStillClosesTheReach) {
  ProfileState state;
  state.sectionDepth[3] = untouched;
  const PreparationResult press = PrepareSection(state, VReading(3), 0.0, {});
  EXPECT_EQ(press.status, Status::Ok);
  EXPECT_TRUE(press.loaded);
  EXPECT_TRUE(press.lastSection);
  EXPECT_TRUE(press.noDischarge);
  EXPECT_EQ(state.sectionDepth[3], untouched);
}

TEST(SectionPreparation, RefusalsEndThePressAndKeepTheSectionsResults) {
  struct Case {
    const char* name;
    std::function<void(SectionReading&)> change;
    double Q;
    natural::FloodPlain plain;
    Status status;
    bool loaded;  // the press went past loading (and so could close the reach)
  };
  const Case cases[] = {
      {"no section count",
       [](SectionReading& r) { r.sectionCount = 0.0; },
       3.0,
       {},
       Status::SectionCountOutOfRange,
       false},
      {"a section count past the slots",
       [](SectionReading& r) { r.sectionCount = 50.6; },
       3.0,
       {},
       Status::SectionCountOutOfRange,
       false},
      {"a section number past the slots",
       [](SectionReading& r) { r.sectionNumber = 51.0; },
       3.0,
       {},
       Status::SectionNumberOutOfRange,
       false},
      {"no roughness",
       [](SectionReading& r) { r.table.roughness = 0.0; },
       3.0,
       {},
       Status::MissingRoughness,
       false},
      {"a negative slope",
       [](SectionReading& r) { r.table.slope = -0.001; },
       3.0,
       {},
       Status::NegativeSlope,
       false},
      {"equal elevations",
       [](SectionReading& r) { r.table.elevation[3] = 101.0; },
       3.0,
       {},
       Status::ElevationsNotRising,
       false},
      {"a narrowing width",
       [](SectionReading& r) { r.table.width[3] = 3.0; },
       3.0,
       {},
       Status::WidthsNarrowing,
       false},
      {"a flood plain narrower than the channel",
       [](SectionReading&) {},
       15.0,
       {7.99, 0.05},
       Status::FloodPlainNarrowerThanChannel,
       true},
      {"a blank flood plain is narrower than the channel",
       [](SectionReading&) {},
       15.0,
       {},
       Status::FloodPlainNarrowerThanChannel,
       true},
      {"no flood-plain roughness",
       [](SectionReading&) {},
       15.0,
       {20.0, 0.0},
       Status::MissingFloodPlain,
       true},
      {"a negative flood-plain roughness",
       [](SectionReading&) {},
       15.0,
       {20.0, -0.05},
       Status::NegativeFloodRoughness,
       true},
      {"a negative discharge",
       [](SectionReading&) {},
       -3.0,
       {},
       Status::NonPositiveDischarge,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionReading reading = VReading(3);
    c.change(reading);
    ProfileState state;
    state.sectionDepth[3] = untouched;
    state.flowArea[3] = untouched;
    state.sectionVelocity[3] = untouched;
    state.sectionCriticalDepth[3] = untouched;
    const PreparationResult press = PrepareSection(state, reading, c.Q, c.plain);
    EXPECT_EQ(press.status, c.status);
    EXPECT_EQ(press.loaded, c.loaded);
    EXPECT_EQ(press.lastSection, c.loaded);
    EXPECT_EQ(state.sectionDepth[3], untouched);
    EXPECT_EQ(state.flowArea[3], untouched);
    EXPECT_EQ(state.sectionVelocity[3], untouched);
    EXPECT_EQ(state.sectionCriticalDepth[3], untouched);
    EXPECT_FALSE(state.velocityComputed[3]);
  }
}

TEST(SectionPreparation, TheNaturalChannelChecksRefuseWhatTheProfileWindowsLetThrough) {
  struct Case {
    const char* name;
    std::function<void(SectionReading&)> change;
    Status table;
    Status full;
  };
  const Case cases[] = {
      {"no width at row 2", [](SectionReading& r) { r.table.width[2] = 0.0; }, Status::Ok,
       Status::SectionNotDefined},
      {"no width at row 2 and no roughness",
       [](SectionReading& r) {
         r.table.width[2] = 0.0;
         r.table.roughness = 0.0;
       },
       Status::MissingRoughness, Status::SectionNotDefined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionReading reading = VReading(1);
    c.change(reading);
    ProfileState table;
    ProfileState full;
    EXPECT_EQ(Inicio(table, reading, SectionChecks::Table), c.table);
    EXPECT_EQ(Inicio(full, reading, SectionChecks::Full), c.full);
  }

  // A blank flood plain is missing for the natural-channel checks, narrower for the profile's.
  ProfileState state;
  ASSERT_EQ(Inicio(state, VReading(1), SectionChecks::Full), Status::Ok);
  state.sectionDischarge[1] = 15.0;
  EXPECT_EQ(Qdesbord(state, {}, SectionChecks::Full).status, Status::MissingFloodPlain);
  EXPECT_EQ(Qdesbord(state, {}, SectionChecks::Table).status,
            Status::FloodPlainNarrowerThanChannel);
}

TEST(SectionPreparation, TheTwoOverflowVariantsKeepTheirOwnCriticalDepth) {
  // Over B = 20, Q = 15 is subcritical at bank-full: the profile windows keep the whole
  // section's critical depth, the natural-channel display the main channel's (13.61 m3/s).
  ProfileState state;
  ASSERT_EQ(Inicio(state, VReading(1), SectionChecks::Full), Status::Ok);
  state.sectionDischarge[1] = 15.0;
  const natural::OverflowResult full = Qdesbord(state, {20.0, 0.05}, SectionChecks::Full);
  ASSERT_EQ(full.status, Status::Ok);
  ExpectGridCriticalDepth(state.sectionCriticalDepth[1], full.mainDischarge);
  EXPECT_NEAR(full.mainDischarge, 13.61, 0.005);

  ASSERT_EQ(Qdesbord3(state), Status::Ok);
  ExpectGridCriticalDepth(state.sectionCriticalDepth[1], 15.0);
  EXPECT_EQ(state.criticalDischarge, 15.0);
}

TEST(SectionPreparation, AWholeDischargeJustSubcriticalAtBankfullKeepsItsOwnCriticalDepth) {
  // A rectangle 3.36 m wide and 0.25 m deep (A = 0.84 exactly) carrying, over a flood plain,
  // the discharge whose bank-full Froude number with the hydraulic depth taken first,
  // (Q / A) / sqrt(g (A / T)), is the double just below 1, while sqrt(g A / T) gives exactly 1.
  // The whole discharge is then subcritical at bank-full and its critical depth is the
  // section's: the row search meets Froude 1 at the top row, the bank-full height.
  SectionReading reading;
  reading.sectionCount = 1.0;
  reading.sectionNumber = 1.0;
  reading.table.elevation[1] = 100.0;
  reading.table.width[1] = 3.36;
  reading.table.elevation[2] = 100.25;
  reading.table.width[2] = 3.36;
  reading.table.roughness = 0.015;
  reading.table.slope = 0.0001;
  const double Q = 1.3154786201227291;
  ASSERT_LT((Q / 0.84) / std::sqrt(gravity * (0.84 / 3.36)), 1.0);
  ASSERT_EQ((Q / 0.84) / std::sqrt(gravity * 0.84 / 3.36), 1.0);

  ProfileState state;
  const PreparationResult press = PrepareSection(state, reading, Q, {20.0, 0.05});
  ASSERT_EQ(press.status, Status::Ok);
  ASSERT_TRUE(press.overflow);
  EXPECT_LT(state.mainDischarge, Q);
  EXPECT_EQ(state.criticalDischarge, Q);
  EXPECT_EQ(state.sectionCriticalDepth[1], 0.25);
}

TEST(SectionPreparation, AMainChannelSupercriticalAtBankfullFindsItsCriticalDepthAboveIt) {
  // On the slope 0.02 with no flood plain, 60 m3/s leaves the banks supercritical: the main
  // channel's critical level lies above bank-full, on the 0.002 m grid of the 1:1 walls, the
  // first height with A^3 g >= Q^2 T for A = 8 + d (8 + d), T = 8 + 2 d.
  ProfileState state;
  const PreparationResult press = PrepareSection(state, VReading(1, 0.02), 60.0, {8.0, 0.05});
  ASSERT_EQ(press.status, Status::Ok);
  ASSERT_TRUE(press.criticalKnown);
  double d = 0.0;
  for (int step = 1;; ++step) {
    d = 0.002 * step;
    const double A = 8.0 + d * (8.0 + d);
    if (gravity * std::pow(A, 3.0) >= 60.0 * 60.0 * (8.0 + 2.0 * d)) break;
  }
  ExpectClose(state.sectionCriticalDepth[1], 2.0 + d, 0.0, 1e-6);
}

}  // namespace
}  // namespace orvandel::profile

namespace orvandel::profile {
namespace {

// The three windows' presses over one section: the natural-channel window's takes any number of
// sections and refuses a negative value; a depth given finds the discharge that the normal depth
// of that discharge gives back, in the banks and over the flood plain.
TEST(SectionPreparation, EachWindowsRulesOverOneSection) {
  const natural::FloodPlain plain{20.0, 0.05};
  const auto press = [&](SectionRules rules, Given given, double value, double count = 3.0) {
    ProfileState state;
    return PrepareSection(state, {.reading = VReading(1, 0.001, count),
                                  .given = given,
                                  .value = value,
                                  .plain = plain,
                                  .rules = rules});
  };
  EXPECT_EQ(press(SectionRules::Reach, Given::Discharge, 3.0, 60.0).status,
            Status::SectionCountOutOfRange);
  EXPECT_EQ(press(SectionRules::Single, Given::Discharge, 3.0, 60.0).step, PreparationStep::Done);
  EXPECT_EQ(press(SectionRules::Single, Given::Discharge, -1.0).status,
            Status::NonPositiveDischarge);
  EXPECT_EQ(press(SectionRules::Single, Given::Depth, -1.0).status, Status::NonPositiveDepth);
  EXPECT_EQ(press(SectionRules::Reach, Given::Discharge, -1.0).step, PreparationStep::Flow);

  for (const double Q : {3.0, 30.0}) {
    SCOPED_TRACE(Q);
    ProfileState byDischarge;
    const PreparationResult there = PrepareSection(
        byDischarge, {VReading(1), Given::Discharge, Q, plain, SectionRules::Single});
    ASSERT_EQ(there.step, PreparationStep::Done);
    ProfileState byDepth;
    const PreparationResult back = PrepareSection(
        byDepth,
        {VReading(1), Given::Depth, byDischarge.sectionDepth[1], plain, SectionRules::Single});
    ASSERT_EQ(back.step, PreparationStep::Done);
    EXPECT_EQ(back.overflow, there.overflow);
    // The march reports the first grid height whose discharge reaches Q: at most one step more.
    EXPECT_GE(byDepth.sectionDischarge[1], Q);
    ExpectClose(byDepth.sectionDischarge[1], Q, 0.02, 0.0);
  }
}

}  // namespace
}  // namespace orvandel::profile
