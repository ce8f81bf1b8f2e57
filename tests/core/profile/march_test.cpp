#include "core/profile/march.h"

#include <gtest/gtest.h>

#include <limits>

#include "reach_fixture.h"

namespace orvandel::profile {
namespace {

using testing::criticalDepth;
using testing::untouched;

// Three sections, 1 upstream: two on the mild slope, beds at 101 m and 100.5 m, then the steep
// section 3 with its bed at 100 m, where the profile starts 1.2 m deep.
void MixedReach(ProfileState& state) {
  state.sectionCount = 3;
  testing::PrepareSection(state, 1, testing::TrapezoidTable(101.0, testing::mildSlope),
                          testing::mildNormalDepth);
  testing::PrepareSection(state, 2, testing::TrapezoidTable(100.5, testing::mildSlope),
                          testing::mildNormalDepth);
  testing::PrepareSection(state, 3, testing::TrapezoidTable(100.0, testing::steepSlope),
                          testing::steepNormalDepth);
  state.reachLength[2] = 40.0;
  state.reachLength[3] = 1e4;
  state.profileDepth[3] = 1.2;
}

TEST(March, CarriesTheProfileUpstreamSectionBySection) {
  ProfileState state;
  MixedReach(state);
  ASSERT_EQ(March(state).status, Status::Ok);

  struct Row {
    const char* name;
    int section;
    ProfileType type;
    double profileDepth;
    double level;
    double velocity;
  };
  const Row rows[] = {
      // S1 reaches Yc + 0.02 inside its reach and hands Yc, read as a depth in section 2.
      {"steep section, S1 keeps its own velocity", 3, ProfileType::S1, 1.2, 101.2, untouched},
      // Yc handed from below is under Yc + 0.02: the M2 starts, and shows its level, there.
      {"mild section, M2 raised to the margin", 2, ProfileType::M2, criticalDepth,
       100.5 + criticalDepth + 0.02, 1.7038838683871846},
      // No reach upstream of section 1: its type comes from its own tests and no step runs.
      {"upstream section, no reach", 1, ProfileType::M2, 1.0719999999999987, 101.0 + 1.072,
       untouched},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(state.profileType[row.section], row.type);
    testing::ExpectClose(state.profileDepth[row.section], row.profileDepth);
    testing::ExpectClose(state.profileLevel[row.section], row.level);
    testing::ExpectClose(state.sectionVelocity[row.section], row.velocity);
  }
  testing::ExpectClose(state.profileDepth[0], 1.0719999999999987);
  EXPECT_EQ(state.curStation, 1);
}

TEST(March, RefusesASectionCountWithoutSlots) {
  for (double count : {0.0, 0.4, -1.0, 50.6, 51.0}) {
    SCOPED_TRACE(count);
    ProfileState state;
    MixedReach(state);
    state.sectionCount = count;
    const MarchResult result = March(state);
    EXPECT_EQ(result.status, Status::SectionCountOutOfRange);
    EXPECT_EQ(state.profileType[3], ProfileType::None);
  }
}

TEST(March, RoundsTheSectionCountToAWholeSection) {
  ProfileState state;
  MixedReach(state);
  state.sectionCount = 3.4;
  EXPECT_EQ(March(state).status, Status::Ok);
  EXPECT_EQ(state.profileType[3], ProfileType::S1);
}

TEST(March, StopsAtASectionNeverPreparedKeepingTheSectionsBelowIt) {
  ProfileState state;
  MixedReach(state);
  state.sectionDischarge[1] = 0.0;
  state.sectionDepth[1] = 0.0;
  state.sectionCriticalDepth[1] = 0.0;
  state.profileType[1] = ProfileType::None;
  const MarchResult result = March(state);
  EXPECT_EQ(result.status, Status::SectionNotPrepared);
  EXPECT_EQ(result.station, 1);
  EXPECT_EQ(state.profileType[3], ProfileType::S1);
  EXPECT_EQ(state.profileType[2], ProfileType::M2);
  EXPECT_EQ(state.profileType[1], ProfileType::None);
  testing::ExpectClose(state.profileLevel[1], 101.0 + 1.072);
  // The depth handed on is no water level of a section without flow: no table shows it.
  EXPECT_TRUE(state.levelComputed[2]);
  EXPECT_FALSE(state.levelComputed[1]);
}

TEST(March, StopsAtASectionWithoutCriticalDepthAndMarksWhatItReached) {
  ProfileState state;
  MixedReach(state);
  state.sectionCriticalDepth[2] = std::numeric_limits<double>::quiet_NaN();
  const MarchResult result = March(state);
  EXPECT_EQ(result.status, Status::NoCriticalDepth);
  EXPECT_EQ(result.station, 2);
  EXPECT_EQ(state.profileType[3], ProfileType::S1);
  EXPECT_EQ(state.profileType[2], ProfileType::None);
  // Sections 3 and 2 got their levels; only the S1 reach ran steps, and it records no velocity.
  EXPECT_TRUE(state.levelComputed[3]);
  EXPECT_TRUE(state.levelComputed[2]);
  EXPECT_FALSE(state.levelComputed[1]);
  EXPECT_FALSE(state.velocityComputed[3]);

  state.sectionCriticalDepth[2] = criticalDepth;
  ASSERT_EQ(March(state).status, Status::Ok);
  EXPECT_TRUE(state.velocityComputed[2]);
  EXPECT_FALSE(state.velocityComputed[1]) << "no reach upstream of section 1";
}

}  // namespace
}  // namespace orvandel::profile
