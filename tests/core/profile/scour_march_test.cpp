#include "core/profile/scour_march.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/profile/general_scour.h"
#include "reach_fixture.h"

namespace orvandel::profile {
namespace {

using testing::criticalDepth;
using testing::ExpectClose;
using testing::untouched;

// Four sections 10 km apart, 1 upstream: the mild section 4 (bed 100 m) where the profile starts
// 2 m deep, the steep sections 3 and 2, and the mild section 1 (bed 101.5 m). The M1 from
// section 4 reaches Yn = 1.655 m, the S1 from section 3 reaches Yc = 0.772 m, section 2 is S2
// and hands Yc on, and section 1 starts an M2 raised to Yc + 0.02 but runs no step.
void ScourReach(ProfileState& state) {
  state.sectionCount = 4;
  const struct {
    int k;
    double bed;
    bool steep;
  } sections[] = {{1, 101.5, false}, {2, 101.0, true}, {3, 100.5, true}, {4, 100.0, false}};
  for (const auto& s : sections) {
    testing::PrepareSection(
        state, s.k,
        testing::TrapezoidTable(s.bed, s.steep ? testing::steepSlope : testing::mildSlope),
        s.steep ? testing::steepNormalDepth : testing::mildNormalDepth);
    state.sectionAbscissa[s.k] = 10'000.0 * (s.k - 1);
    state.scourDepth[s.k] = untouched;
  }
  state.profileDepth[4] = 2.0;
}

// Expected values from the closed-form trapezoid, A = (5 + 1.5 y) y and P = 5 + 2 y sqrt(3.25),
// at each section's profile depth: V = 12 / A, Sf = (V n / R^(2/3))^2 and, for a 10 mm bed
// (e = 0.730084), Ys = (sqrt(Sf) / n y^(5/3) / 4.7 / 0.9 / 0.01^0.28)^e - y.
struct Expected {
  const char* name;
  int k;
  ProfileType type;
  double depth;
  double level;
  double velocity;
  double frictionSlope;
  double scour;
};
const Expected expectedReach[] = {
    {"M1 from the start depth", 4, ProfileType::M1, 2.0, 102.0, 0.75, 0.00024519733106009747,
     -0.5225213018493648},
    {"S1 from the normal depth handed up", 3, ProfileType::S1, 1.655, 102.155, 0.9690284379564402,
     0.0004991377855535469, -0.13392380671033344},
    {"S2 at the critical depth", 2, ProfileType::S2, criticalDepth, 101.772, 2.5242028987946092,
     0.007684543269389065, 0.8596164906696093},
    {"M2 raised to the margin, no reach upstream", 1, ProfileType::M2, criticalDepth,
     101.5 + criticalDepth + 0.02, 2.5242028987946092, 0.007684543269389065, 0.8596164906696093},
};

TEST(ScourMarch, GivesVelocityLevelAndScourAtEachSectionsOwnProfileDepth) {
  ProfileState state;
  ScourReach(state);
  ASSERT_EQ(ReachLengthsFromAbscissas(state), Status::Ok);
  EXPECT_EQ(state.reachLength[1], 0.0);
  ExpectClose(state.reachLength[4], 10'000.0);
  ASSERT_EQ(PrepareScour(state, 10.0), Status::Ok);

  const ScourMarchResult result = ScourMarch(state);
  ASSERT_EQ(result.status, Status::Ok);
  EXPECT_EQ(result.scour, Status::Ok);
  for (const Expected& e : expectedReach) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(state.profileType[e.k], e.type);
    ExpectClose(state.profileDepth[e.k], e.depth);
    ExpectClose(state.profileLevel[e.k], e.level);
    ExpectClose(state.sectionVelocity[e.k], e.velocity);
    ExpectClose(state.scourDepth[e.k], e.scour);
  }
  // The friction slope left behind is that of the last section scoured.
  ExpectClose(state.frictionSlope, expectedReach[3].frictionSlope);
}

TEST(ScourMarch, WithoutAUsableDiameterOrRoughnessKeepsEarlierScour) {
  struct Case {
    const char* name;
    double diameter_mm;
    double roughness;
    Status scour;
  };
  const Case cases[] = {
      {"no diameter", 0.0, testing::reachRoughness, Status::NoGrainDiameter},
      {"zero roughness", 10.0, 0.0, Status::ZeroRoughness},
      {"negative roughness", 10.0, -0.02, Status::NegativeRoughness},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state;
    ScourReach(state);
    ASSERT_EQ(ReachLengthsFromAbscissas(state), Status::Ok);
    ASSERT_EQ(PrepareScour(state, c.diameter_mm), Status::Ok);
    state.roughness = c.roughness;
    const ScourMarchResult result = ScourMarch(state);
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_EQ(result.scour, c.scour);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(state.scourDepth[k], untouched) << k;
    EXPECT_EQ(state.profileType[1], ProfileType::M2);
  }
}

TEST(ScourMarch, StopsAtTheFirstSectionItCannotPass) {
  struct Case {
    const char* name;
    void (*spoil)(ProfileState&);
    Status status;
  };
  const Case cases[] = {
      {"a section never loaded", [](ProfileState& s) { s.sections[2] = {}; },
       Status::SectionNotPrepared},
      {"a section loaded but never computed", [](ProfileState& s) { s.sectionDischarge[2] = 0; },
       Status::SectionNotPrepared},
      {"a critical depth above the table",
       [](ProfileState& s) {
         s.sectionCriticalDepth[2] = std::numeric_limits<double>::quiet_NaN();
       },
       Status::NoCriticalDepth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state;
    ScourReach(state);
    ASSERT_EQ(ReachLengthsFromAbscissas(state), Status::Ok);
    ASSERT_EQ(PrepareScour(state, 10.0), Status::Ok);
    c.spoil(state);
    const ScourMarchResult result = ScourMarch(state);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.station, 2);
    ExpectClose(state.scourDepth[3], expectedReach[1].scour);
    EXPECT_EQ(state.scourDepth[2], untouched);
    EXPECT_EQ(state.scourDepth[1], untouched);
    EXPECT_TRUE(state.scourComputed[3]);
    EXPECT_FALSE(state.scourComputed[2]);
    EXPECT_EQ(state.profileType[1], ProfileType::None);
  }
}

TEST(ScourMarch, ReachLengthsCoverEverySectionOfTheCount) {
  ProfileState state;
  state.sectionCount = 20;
  for (int k = 1; k <= 20; ++k) state.sectionAbscissa[k] = 100.0 * k;
  state.sectionAbscissa[12].reset();  // never read: counts as 0
  state.reachLength[21] = untouched;
  ASSERT_EQ(ReachLengthsFromAbscissas(state), Status::Ok);
  ExpectClose(state.reachLength[20], 100.0);
  ExpectClose(state.reachLength[12], -1100.0);
  ExpectClose(state.reachLength[13], 1300.0);
  EXPECT_EQ(state.reachLength[21], untouched);
  state.sectionCount = 51;
  EXPECT_EQ(ReachLengthsFromAbscissas(state), Status::SectionCountOutOfRange);
}

}  // namespace
}  // namespace orvandel::profile
