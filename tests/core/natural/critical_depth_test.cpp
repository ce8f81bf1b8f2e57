#include "core/natural/critical_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/numbers/number.h"
#include "core/natural/uniform_flow.h"
#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

using testing::ExpectNear;

double Froude(double Q, double A, double T) {
  return (Q / A) / std::sqrt(9.81 * A / T);
}

// A discharge whose Froude number at area A and top width T computes to exactly 1.
double DischargeAtFroudeOne(double A, double T) {
  double q = A * std::sqrt(9.81 * A / T);
  for (int i = 0; i < 8 && Froude(q, A, T) != 1.0; ++i) {
    q = std::nextafter(q, Froude(q, A, T) < 1.0 ? 1e300 : 0.0);
  }
  return q;
}

TEST(Critica, ExampleSectionDischarges) {
  const NaturalSection section = testing::ExampleSection();
  struct Case {
    const char* name;
    double Qc;
    int layerRow;
    double yc;
  };
  const Case cases[] = {
      {"one cubic metre, bottom layer", 1.0, 2, 0.550},
      {"three cubic metres, bottom layer", 3.0, 2, 0.854},
      // The exact critical depth is 0.924; the march reports one step below the first grid
      // height, going down, with Fr >= 1.
      {"discharge at 1.5 m, one step below", 3.635, 2, 0.922},
      {"seven cubic metres, upper layer", 7.0, 3, 1.199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CriticalResult r = Critica(section, c.Qc);
    ASSERT_EQ(r.status, Status::Ok);
    EXPECT_EQ(r.layerRow, c.layerRow);
    ExpectNear(r.yc, c.yc, 1e-9);
  }
  common::SetDecimalSeparator('.');
  EXPECT_EQ(common::FormatFixed(Critica(section, 3.0).yc, "0.00"), "0.85");
}

TEST(Critica, SteepChannelHasNoCriticalDepthInsideTheSection) {
  const NaturalSection steep = testing::ExampleSection(0.02);
  ExpectNear(steep.bankfullCapacity, 35.01, 0.01);
  const DepthForDischargeResult uniform = DepthForDischarge(steep, 30.0);
  ASSERT_EQ(uniform.status, Status::Ok);
  common::SetDecimalSeparator('.');
  EXPECT_EQ(common::FormatFixed(uniform.y, "0.00"), "1.89");

  ExpectNear(BankfullFroude(steep, 30.0), 1.197, 1e-3);
  const CriticalResult r = Critica(steep, 30.0);
  EXPECT_EQ(r.status, Status::NoCriticalDepthInSection);
  EXPECT_EQ(r.layerRow, 0);
}

TEST(Critica, ComparisonsAtFroudeExactlyOne) {
  const NaturalSection section = testing::ExampleSection();

  // Row 2 at Fr = 1: accepted by the row search, the descending march does not run.
  const double q2 = DischargeAtFroudeOne(section.levelArea[2], section.width[2]);
  ASSERT_EQ(Froude(q2, section.levelArea[2], section.width[2]), 1.0);
  const CriticalResult atRow2 = Critica(section, q2);
  ASSERT_EQ(atRow2.status, Status::Ok);
  EXPECT_EQ(atRow2.layerRow, 2);
  EXPECT_EQ(atRow2.passes, 0);
  EXPECT_EQ(atRow2.yc, 1.0);

  // Bank-full at Fr = 1: Critica still finds row N, but the bank-full test (Fr < 1) sends the
  // main channel above bank-full, where the ascending march (Fr > 1) does not run.
  const double qn = DischargeAtFroudeOne(section.levelArea[3], section.width[3]);
  ASSERT_EQ(BankfullFroude(section, qn), 1.0);
  const CriticalResult atRowN = Critica(section, qn);
  ASSERT_EQ(atRowN.status, Status::Ok);
  EXPECT_EQ(atRowN.layerRow, 3);
  EXPECT_EQ(atRowN.yc, 2.0);
  const MainCriticalResult main = MainChannelCritical(section, qn);
  ASSERT_EQ(main.status, Status::Ok);
  EXPECT_EQ(main.criticalCase, MainCriticalCase::AboveBankfull);
  EXPECT_EQ(main.passes, 0);
  EXPECT_EQ(main.yc, 2.0);
}

TEST(MainChannelCritical, AboveBankfullStopsAtTheFirstGridHeightWithFroudeAtMostOne) {
  const NaturalSection steep = testing::ExampleSection(0.02);
  const double Qm = 60.0;
  ASSERT_GE(BankfullFroude(steep, Qm), 1.0);
  const MainCriticalResult r = MainChannelCritical(steep, Qm);
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.criticalCase, MainCriticalCase::AboveBankfull);
  const double d = r.yc - steep.bankfullHeight;
  EXPECT_EQ(r.passes, std::lround(d / 0.002));
  const auto froudeAbove = [&](double dy) {
    const double Am = 8.0 + dy * (8.0 + dy);
    return (Qm / Am) / std::sqrt(9.81 * (Am / (8.0 + 2.0 * dy)));
  };
  EXPECT_LE(froudeAbove(d), 1.0);
  EXPECT_GT(froudeAbove(d - 0.002), 1.0);

  // Below the bank-full Froude number of 1 the table's own search applies.
  const MainCriticalResult inside = MainChannelCritical(testing::ExampleSection(), 7.0);
  EXPECT_EQ(inside.criticalCase, MainCriticalCase::InsideSection);
  ExpectNear(inside.yc, 1.199, 1e-9);
}

TEST(CriticalDepth, RefusalsAndPassCap) {
  const NaturalSection section = testing::ExampleSection();
  for (const double q : {0.0, -3.0, std::nan("")}) {
    SCOPED_TRACE(q);
    EXPECT_EQ(Critica(section, q).status, Status::NonPositiveDischarge);
    EXPECT_EQ(MainChannelCriticalAboveBankfull(section, q).status, Status::NonPositiveDischarge);
    EXPECT_EQ(MainChannelCritical(section, q).status, Status::NonPositiveDischarge);
  }
  EXPECT_EQ(Critica(NaturalSection{}, 1.0).status, Status::SectionNotAccepted);
  EXPECT_EQ(MainChannelCriticalAboveBankfull(NaturalSection{}, 1.0).status,
            Status::SectionNotAccepted);
  // An infinite discharge stays supercritical at any height: the march ends at its cap.
  EXPECT_EQ(
      MainChannelCriticalAboveBankfull(section, std::numeric_limits<double>::infinity()).status,
      Status::PassCapReached);
}

TEST(BankfullFroude, SectionWithoutBankfullAreaIsSupercritical) {
  const NaturalSection bedOnly =
      testing::Loaded(testing::Entries({{100.0, 3.0}, {0.0, 4.0}}, 0.03, 0.001));
  EXPECT_EQ(BankfullFroude(bedOnly, 1.0), std::numeric_limits<double>::infinity());
  ExpectNear(BankfullFroude(testing::ExampleSection(), 7.0), (7.0 / 8.0) / std::sqrt(9.81));
}

}  // namespace
}  // namespace orvandel::natural
