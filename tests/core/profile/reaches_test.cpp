#include "core/profile/reaches.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/profile/march.h"
#include "reach_fixture.h"

namespace orvandel::profile {
namespace {

using testing::criticalDepth;
using testing::mildNormalDepth;
using testing::untouched;

constexpr double farAway = 1e5;  // a reach long enough for every curve to reach its limit
constexpr bool mild = false;
constexpr bool steep = true;

// Expected figures from an independent direct-step computation on the closed-form trapezoid.
struct ReachCase {
  const char* name;
  bool steep;
  double startDepth;
  double length;
  ProfileType type;
  double handedDepth;  // yp(1)
  double velocity;     // V(2) after the reach; `untouched` when the reach must not write it
  double level;        // zp(2) after the reach
  double endDepth;     // curDepth: where the stepping stopped
};

const ReachCase reachCases[] = {
    {"M1 backwater ending on the distance", mild, 2.5, 300.0, ProfileType::M1, 2.3800000000000026,
     0.586586597596094, 102.5, 2.3800000000000026},
    {"M1 backwater reaching the normal depth hands Yn", mild, 1.7, farAway, ProfileType::M1,
     mildNormalDepth, 0.9690284379564393, 101.7, 1.650000000000001},
    {"M1 starting at the normal depth stops on the first step", mild, mildNormalDepth, 100.0,
     ProfileType::M1, mildNormalDepth, testing::reachDischarge / testing::TrapezoidArea(1.655),
     101.655, 1.65},
    {"M1 whose only step overshoots the reach takes its end depth", mild, 2.5, 1.0, ProfileType::M1,
     2.495, testing::reachDischarge / testing::TrapezoidArea(2.5), 102.5, 2.495},
    {"M2 drawdown from below the margin starts at Yc + 0.02 and hands Yn", mild, 0.5, farAway,
     ProfileType::M2, mildNormalDepth, 0.9713723613479388, 100.0 + criticalDepth + 0.02,
     1.6569999999999863},
    // The table ends 3 m above the bed; above it the top layer, and so the trapezoid, goes on.
    {"M1 from above the top row continues the top layer", mild, 3.2, 100.0, ProfileType::M1,
     3.1500000000000012, 0.39080262309977293, 103.2, 3.1500000000000012},
    {"M2 drawdown ending on the distance", mild, 1.0, 50.0, ProfileType::M2, 1.144999999999997,
     1.5687504902345333, 101.0, 1.144999999999997},
    {"M2 of zero length hands the raised start depth", mild, 0.5, 0.0, ProfileType::M2,
     criticalDepth + 0.02, untouched, 100.0 + criticalDepth + 0.02, criticalDepth + 0.02},
    {"M1 of zero length hands its start depth", mild, 2.5, 0.0, ProfileType::M1, 2.5, untouched,
     102.5, 2.5},
    {"M1 of negative length runs no step", mild, 2.5, -10.0, ProfileType::M1, 2.5, untouched, 102.5,
     2.5},
    {"S1 stops at Yc + 0.02 and hands Yc", steep, 1.2, farAway, ProfileType::S1, criticalDepth,
     untouched, 101.2, 0.790000000000004},
    {"S1 ending on the distance", steep, 1.2, 5.0, ProfileType::S1, 1.0700000000000027, untouched,
     101.2, 1.0700000000000027},
    {"S1 starting within the margin stops on the first step", steep, 0.78, farAway, ProfileType::S1,
     criticalDepth, untouched, 100.78, 0.775},
    {"S2 below the critical depth is not computed", steep, 0.7, farAway, ProfileType::S2,
     criticalDepth, untouched, 100.7, 0.7},
    {"S2 at the critical depth", steep, criticalDepth, farAway, ProfileType::S2, criticalDepth,
     untouched, 100.0 + criticalDepth, criticalDepth},
};

// The scour run records velocities itself: leaving them changes nothing else in a reach.
TEST(Reach, ClassifiesStepsAndHandsTheDepthUpstream) {
  for (const VelocityRecording velocity : {VelocityRecording::Record, VelocityRecording::Leave}) {
    for (const ReachCase& c : reachCases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(velocity == VelocityRecording::Record ? "recording" : "leaving the velocity");
      ProfileState state;
      testing::StartReach(state, c.steep, c.startDepth, c.length);
      ASSERT_EQ(ProfileStep(state, velocity), Status::Ok);
      EXPECT_EQ(state.profileType[2], c.type);
      testing::ExpectClose(state.profileDepth[1], c.handedDepth);
      testing::ExpectClose(state.sectionVelocity[2],
                           velocity == VelocityRecording::Record ? c.velocity : untouched);
      testing::ExpectClose(state.profileLevel[2], c.level);
      testing::ExpectClose(state.curDepth, c.endDepth);
      EXPECT_EQ(state.profileDepth[2], c.startDepth) << "the start depth itself is kept";
      if (c.type == ProfileType::S2) {
        EXPECT_EQ(state.flowArea[2], untouched);
      }
    }
  }
}

TEST(Reach, RefusalsEndTheReachWithoutHandingADepth) {
  struct Case {
    const char* name;
    void (*arrange)(ProfileState&);
    Status status;
  };
  const Case cases[] = {
      {"a horizontal reach without friction: mean friction slope equal to the bed slope",
       [](ProfileState& s) {
         testing::StartReach(s, mild, 2.5, 100.0);
         s.sections[2].slope = 0.0;
         s.roughness = 0.0;
       },
       Status::FrictionSlopeEqualsBedSlope},
      {"a section never prepared",
       [](ProfileState& s) {
         testing::StartReach(s, mild, 2.5, 100.0);
         s.sectionDischarge[2] = 0.0;
         s.sectionDepth[2] = 0.0;
         s.sectionCriticalDepth[2] = 0.0;
       },
       Status::SectionNotPrepared},
      {"a section whose tables were rejected",
       [](ProfileState& s) {
         testing::StartReach(s, steep, 1.2, 100.0);
         s.sections[2].accepted = false;
       },
       Status::SectionNotPrepared},
      {"a normal depth that is not a number",
       [](ProfileState& s) {
         testing::StartReach(s, mild, 2.5, 100.0);
         s.sectionDepth[2] = std::numeric_limits<double>::quiet_NaN();
       },
       Status::SectionNotPrepared},
      {"the section upstream of nothing",
       [](ProfileState& s) {
         testing::StartReach(s, mild, 2.5, 100.0);
         s.curStation = 0;
       },
       Status::StationOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state;
    c.arrange(state);
    EXPECT_EQ(ProfileStep(state, VelocityRecording::Record), c.status);
    EXPECT_EQ(state.profileDepth[1], untouched);
  }
}

TEST(Reach, EachCurveProcedureRefusesAStationWithoutAnUpstreamSlot) {
  for (Status (*reach)(ProfileState&) :
       {+[](ProfileState& s) { return Perfilm(s, VelocityRecording::Record); },
        +[](ProfileState& s) { return Perfilm1(s, VelocityRecording::Record); },
        +[](ProfileState& s) { return Perfilm2(s, VelocityRecording::Record); },
        +[](ProfileState& s) { return Perfils(s); },
        +[](ProfileState& s) { return Perfils1(s); }}) {
    for (int station : {0, 51}) {
      ProfileState state;
      state.curStation = station;
      EXPECT_EQ(reach(state), Status::StationOutOfRange) << "station " << station;
    }
  }
}

TEST(Reach, ACurveThatCanNeverReachItsLimitStopsAtThePassCap) {
  // A 10 km deep trapezoid, an endless reach and a start 9 km above the normal depth: more steps
  // than the cap allows, which no river section needs.
  ProfileState state;
  natural::NaturalSection table;
  table.rowCount = 2;
  table.slope = testing::mildSlope;
  table.elevation[1] = 0.0;
  table.elevation[2] = 10'000.0;
  table.width[1] = testing::bottomWidth;
  table.width[2] = testing::bottomWidth + 30'000.0;
  ASSERT_EQ(natural::Qful(table, testing::reachRoughness), natural::Status::Ok);
  testing::PrepareSection(state, 2, table, mildNormalDepth);
  state.reachLength[2] = std::numeric_limits<double>::infinity();
  state.profileDepth[2] = 9'000.0;
  state.profileDepth[1] = untouched;
  state.curStation = 2;
  state.curDepth = 9'000.0;
  EXPECT_EQ(Perfilm1(state, VelocityRecording::Record), Status::PassCapReached);
  EXPECT_EQ(state.profileDepth[1], untouched);
}

}  // namespace
}  // namespace orvandel::profile
