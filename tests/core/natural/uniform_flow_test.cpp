#include "core/natural/uniform_flow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/numbers/number.h"
#include "core/natural/level_geometry.h"
#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

using testing::ExpectNear;

std::string Shown(double value) {
  common::SetDecimalSeparator('.');
  return common::FormatFixed(value, "0.00");
}

TEST(LevelGeometry, GivesTheTabledRowAtTheTopOfEachLayerAndRefusesRowsOutsideTheTable) {
  const NaturalSection section = testing::ExampleSection();
  for (int k = 2; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const LevelGeometryResult top = LevelGeometry(section, k, 1.0);
    EXPECT_EQ(top.status, Status::Ok);
    ExpectNear(top.A, section.levelArea[k]);
    ExpectNear(top.P, section.levelPerimeter[k]);
    ExpectNear(top.T, section.width[k]);
  }
  EXPECT_EQ(LevelGeometry(section, 1, 0.5).status, Status::OutsideSection);
  EXPECT_EQ(LevelGeometry(section, 4, 0.5).status, Status::OutsideSection);
  EXPECT_EQ(LevelGeometry(section, 3, -0.001).status, Status::OutsideSection);
  EXPECT_EQ(LevelGeometry(NaturalSection{}, 2, 0.5).status, Status::SectionNotAccepted);
}

TEST(DischargeAtDepth, ExampleSectionAtOneAndAHalfMetres) {
  const NaturalSection section = testing::ExampleSection();
  const DischargeAtDepthResult r = DischargeAtDepth(section, 1.5);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.layerRow, 3);
  ExpectNear(r.layerDepth, 0.5);
  ExpectNear(r.A, 4.5);
  ExpectNear(r.P, 3.0 * std::sqrt(5.0));
  ExpectNear(r.T, 6.0);
  ExpectNear(r.Q, 3.635, 5e-4);
  EXPECT_EQ(Shown(r.Q), "3.63");

  const FlowFigures figures = InBankFigures(section, 1.5, r.Q, r.A, r.T);
  ASSERT_EQ(figures.status, Status::Ok);
  EXPECT_EQ(Shown(figures.waterElevation), "101.50");
  EXPECT_EQ(Shown(figures.V), "0.81");
  EXPECT_EQ(Shown(figures.Fr), "0.30");
}

TEST(DischargeAtDepth, DepthAtARowLandsInTheLayerBelowAndGivesTheTabledDischarge) {
  const NaturalSection section = testing::ExampleSection();
  for (int k = 2; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const DischargeAtDepthResult r = DischargeAtDepth(section, section.levelHeight[k]);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.layerRow, k);
    ExpectNear(r.layerDepth, 1.0);
    ExpectNear(r.Q, section.levelDischarge[k], 1e-12, 1e-12);
  }
  ExpectNear(DischargeAtDepth(section, section.bankfullHeight).Q, section.bankfullCapacity, 0,
             1e-12);
}

TEST(DischargeAtDepth, BankfullDepthOfAnInexactTableStaysInTheTopLayer) {
  // 100.1 + (102.3 - 100.1) need not land exactly on 102.3.
  const NaturalSection section =
      testing::Loaded(testing::Entries({{100.1, 1.0}, {101.7, 4.0}, {102.3, 6.5}}, 0.035, 0.002));
  const DischargeAtDepthResult r = DischargeAtDepth(section, section.bankfullHeight);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.layerRow, 3);
  ExpectNear(r.Q, section.bankfullCapacity, 0, 1e-9);
}

TEST(DepthForDischarge, ExampleSectionForThreeCubicMetres) {
  const NaturalSection section = testing::ExampleSection();
  const DepthForDischargeResult r = DepthForDischarge(section, 3.0);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.layerRow, 3);
  EXPECT_EQ(r.evaluations, 396);
  ExpectNear(r.evaluatedHeight, 0.396, 1e-9);
  ExpectNear(r.y, 1.397, 1e-9);
  ExpectNear(r.T, 5.584, 1e-9);
  ExpectNear(r.A, 3.898, 1e-3);
  EXPECT_EQ(Shown(r.y), "1.40");
  EXPECT_EQ(Shown(r.T), "5.58");

  const FlowFigures figures = InBankFigures(section, r.y, 3.0, r.A, r.T);
  EXPECT_EQ(Shown(figures.V), "0.77");
  EXPECT_EQ(Shown(figures.Fr), "0.29");
}

TEST(DepthForDischarge, RoundTripsAndBoundaryDischarges) {
  const NaturalSection section = testing::ExampleSection();
  const double q15 = DischargeAtDepth(section, 1.5).Q;
  const DepthForDischargeResult back = DepthForDischarge(section, q15);
  ASSERT_EQ(back.status, Status::Ok);
  EXPECT_EQ(Shown(back.y), "1.50");
  EXPECT_GT(back.y, 1.5);
  EXPECT_LE(back.y, 1.5025);

  const DepthForDischargeResult full = DepthForDischarge(section, section.bankfullCapacity);
  ASSERT_EQ(full.status, Status::Ok);
  EXPECT_EQ(full.layerRow, 3);
  EXPECT_EQ(Shown(full.y), "2.00");

  // Just above a row's discharge the march starts again from that row.
  const DepthForDischargeResult row2 = DepthForDischarge(section, section.levelDischarge[2]);
  ASSERT_EQ(row2.status, Status::Ok);
  EXPECT_EQ(row2.layerRow, 3);
  EXPECT_EQ(row2.evaluations, 1);
  ExpectNear(row2.y, 1.002, 1e-9);
}

TEST(DepthForDischarge, DeepLayerMarchesToItsTopWithinThePassCap) {
  // One layer 10 m deep: about 10 000 evaluations, far below the cap.
  const NaturalSection section =
      testing::Loaded(testing::Entries({{200.0, 5.0}, {210.0, 45.0}}, 0.04, 0.0005));
  const DepthForDischargeResult r = DepthForDischarge(section, section.bankfullCapacity);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_GE(r.evaluations, 9999);
  EXPECT_LE(r.evaluations, 10001);
  // 10 000 additions of 0.001 fall a hair short of 10, so the top may take one more step.
  EXPECT_GT(r.y, 10.0);
  EXPECT_LT(r.y, 10.0025);
}

TEST(UniformFlow, RefusesRequestsOutsideTheBanksOrWithoutMeaning) {
  const NaturalSection section = testing::ExampleSection();
  struct Case {
    const char* name;
    Status depthStatus;      // DischargeAtDepth(section, value)
    Status dischargeStatus;  // DepthForDischarge(section, value)
    double value;
  };
  const Case cases[] = {
      {"zero", Status::NonPositiveDepth, Status::NonPositiveDischarge, 0.0},
      {"negative", Status::NonPositiveDepth, Status::NonPositiveDischarge, -1.0},
      {"not a number", Status::NonPositiveDepth, Status::NonPositiveDischarge, std::nan("")},
      {"above the banks", Status::AboveBankfull, Status::AboveBankfull, 8.0},
      {"just above h", Status::AboveBankfull, Status::Ok, 2.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DischargeAtDepth(section, c.value).status, c.depthStatus);
    EXPECT_EQ(DepthForDischarge(section, c.value).status, c.dischargeStatus);
  }
  EXPECT_EQ(DischargeAtDepth(NaturalSection{}, 1.0).status, Status::SectionNotAccepted);
  EXPECT_EQ(DepthForDischarge(NaturalSection{}, 1.0).status, Status::SectionNotAccepted);

  const NaturalSection bedOnly =
      testing::Loaded(testing::Entries({{100.0, 3.0}, {0.0, 4.0}}, 0.03, 0.001));
  EXPECT_EQ(DischargeAtDepth(bedOnly, 0.5).status, Status::AboveBankfull);
  EXPECT_EQ(DepthForDischarge(bedOnly, 0.5).status, Status::AboveBankfull);
  EXPECT_EQ(InBankFigures(section, 1.0, 1.0, 0.0, 4.0).status, Status::NoFlowArea);
}

}  // namespace
}  // namespace orvandel::natural
