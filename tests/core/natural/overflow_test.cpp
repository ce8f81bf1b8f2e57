#include "core/natural/overflow.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/numbers/number.h"
#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

using testing::ExpectNear;

struct ShownValue {
  const char* name;
  double value;
  const char* shown;
};

void ExpectShown(std::initializer_list<ShownValue> values) {
  common::SetDecimalSeparator('.');
  for (const ShownValue& v : values) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(common::FormatFixed(v.value, "0.00"), v.shown);
  }
}

constexpr FloodPlain wideFloodPlain{20.0, 0.05};

TEST(OverflowForDepth, HalfAMetreAboveTheBanks) {
  const NaturalSection section = testing::ExampleSection();
  const OverflowResult r = OverflowForDepth(section, wideFloodPlain, 2.5);
  ASSERT_EQ(r.status, Status::Ok);
  ExpectNear(r.overflowHeight, 0.5);
  ExpectNear(r.composite.Am, 12.25);
  ExpectNear(r.composite.Af, 6.0);
  ExpectNear(r.composite.Qm, 15.925, 1e-3);
  ExpectNear(r.composite.Qf, 2.219, 1e-3);
  ExpectNear(r.Q, 18.144, 1e-3);
  EXPECT_EQ(r.floodPlainCase, FloodPlainCase::WithFloodPlain);
  EXPECT_EQ(r.wholeCritical.status, Status::Ok);
  EXPECT_EQ(r.mainCritical.criticalCase, MainCriticalCase::InsideSection);
  ExpectShown({
      {"Q", r.Q, "18.14"},
      {"T", r.T, "21.00"},
      {"V", r.V, "0.99"},
      {"caudal cp", r.mainDischarge, "15.92"},
      {"caudal lli", r.floodDischarge, "2.22"},
      {"velocidad cp", r.mainVelocity, "1.30"},
      {"velocidad lli", r.floodVelocity, "0.37"},
      {"ancho cp", r.composite.Tm, "9.00"},
      {"flood-plain width", r.floodTopWidth, "12.00"},
      {"Za", r.waterElevation, "102.50"},
      {"depth", r.y, "2.50"},
      {"prof lli", r.overflowHeight, "0.50"},
      {"Yc", r.wholeCritical.yc, "1.76"},
      {"Yc cp", r.mainCritical.yc, "1.67"},
      {"Fr cp", r.mainFroude, "0.36"},
  });
}

TEST(OverflowForDischarge, FifteenCubicMetres) {
  const NaturalSection section = testing::ExampleSection();
  const OverflowResult r = OverflowForDischarge(section, wideFloodPlain, 15.0);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.passes, 188);
  ExpectNear(r.overflowHeight, 0.376, 1e-9);
  // The flood plain is shown Q minus the main channel's discharge, not its own Manning figure.
  ExpectNear(r.composite.Qf, 1.405, 1e-3);
  ExpectNear(r.floodDischarge, 15.0 - r.composite.Qm, 1e-12);
  ExpectShown({
      {"y", r.y, "2.38"},
      {"T", r.T, "20.75"},
      {"V", r.V, "0.96"},
      {"caudal cp", r.mainDischarge, "13.61"},
      {"caudal lli", r.floodDischarge, "1.39"},
  });
}

TEST(OverflowForDischarge, FloodPlainAsWideAsTheChannel) {
  const NaturalSection section = testing::ExampleSection();
  const OverflowResult r = OverflowForDischarge(section, {8.0, 0.05}, 10.0);
  ASSERT_EQ(r.status, Status::Ok);
  ExpectNear(r.overflowHeight, 0.156, 1e-9);
  EXPECT_EQ(r.floodPlainCase, FloodPlainCase::WithoutFloodPlain);
  ExpectNear(r.composite.Qm, 10.011, 1e-3);
  EXPECT_EQ(r.mainDischarge, 10.0) << "the main channel cannot carry more than the whole";
  EXPECT_EQ(r.floodDischarge, 0.0);
  EXPECT_EQ(r.floodVelocity, 0.0);
  EXPECT_EQ(r.composite.Af, 0.0);
  ExpectShown({{"caudal cp", r.mainDischarge, "10.00"}, {"ancho lli", r.floodTopWidth, "0.00"}});
}

TEST(Overflow, SupercriticalBankfullShowsNoWholeSectionCriticalDepth) {
  const NaturalSection steep = testing::ExampleSection(0.02);
  const OverflowResult r = OverflowForDischarge(steep, wideFloodPlain, 60.0);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.wholeCritical.status, Status::NoCriticalDepthInSection);
  EXPECT_EQ(r.mainCritical.status, Status::Ok);
  EXPECT_EQ(r.mainCritical.criticalCase, MainCriticalCase::AboveBankfull);
  EXPECT_GT(r.mainCritical.yc, steep.bankfullHeight);
}

TEST(Overflow, RefusesRequestsWithinTheBanksAndUnusableFloodPlains) {
  const NaturalSection section = testing::ExampleSection();
  struct Case {
    std::string name;
    FloodPlain plain;
    double y, Q;
    Status status;
  };
  const Case cases[] = {
      {"no flood-plain width", {0.0, 0.05}, 2.5, 15.0, Status::MissingFloodPlain},
      {"no flood-plain roughness", {20.0, 0.0}, 2.5, 15.0, Status::MissingFloodPlain},
      {"negative flood-plain roughness", {20.0, -0.05}, 2.5, 15.0, Status::NegativeFloodRoughness},
      {"narrower than the channel", {7.99, 0.05}, 2.5, 15.0, Status::FloodPlainNarrowerThanChannel},
      {"negative width", {-20.0, 0.05}, 2.5, 15.0, Status::FloodPlainNarrowerThanChannel},
      {"within the banks", wideFloodPlain, 2.0, section.bankfullCapacity, Status::WithinBanks},
      {"nothing requested", wideFloodPlain, 0.0, 0.0, Status::NonPositiveDepth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OverflowForDepth(section, c.plain, c.y).status, c.status);
    const Status byDischarge =
        c.status == Status::NonPositiveDepth ? Status::NonPositiveDischarge : c.status;
    EXPECT_EQ(OverflowForDischarge(section, c.plain, c.Q).status, byDischarge);
  }
  EXPECT_EQ(OverflowForDepth(NaturalSection{}, wideFloodPlain, 2.5).status,
            Status::SectionNotAccepted);
  // A flood plain or a depth whose discharge overflows a double has no split to show.
  EXPECT_EQ(OverflowForDepth(section, {1e300, 0.05}, 2.5).status, Status::OutOfNumberRange);
  EXPECT_EQ(OverflowForDepth(section, wideFloodPlain, 1e200).status, Status::OutOfNumberRange);
}

TEST(Overflow, SectionOfOneRow) {
  // A flat bed alone: every depth overflows, the channel wetted only along its bed.
  const NaturalSection flat =
      testing::Loaded(testing::Entries({{100.0, 3.0}, {0.0, 4.0}}, 0.03, 0.001));
  const OverflowResult r = OverflowForDepth(flat, {10.0, 0.05}, 0.5);
  ASSERT_EQ(r.status, Status::Ok);
  ExpectNear(r.composite.Am, 0.5 * 3.5);
  EXPECT_EQ(r.mainCritical.criticalCase, MainCriticalCase::AboveBankfull);

  // A single bed point has nothing to wet: no Manning discharge exists for it.
  const NaturalSection point =
      testing::Loaded(testing::Entries({{100.0, 0.0}, {0.0, 4.0}}, 0.03, 0.001));
  EXPECT_EQ(OverflowForDepth(point, {10.0, 0.05}, 0.5).status, Status::SectionNotDefined);
  EXPECT_EQ(OverflowForDischarge(point, {10.0, 0.05}, 1.0).status, Status::SectionNotDefined);
}

TEST(OverflowForDischarge, UnreachableDischargeEndsAtThePassCap) {
  const OverflowResult r = OverflowForDischarge(testing::ExampleSection(), wideFloodPlain,
                                                std::numeric_limits<double>::infinity());
  EXPECT_EQ(r.status, Status::PassCapReached);
}

}  // namespace
}  // namespace orvandel::natural
