// The critical-depth searches against the marches they stand for: the same status, depth, layer
// and count of march passes, to the bit, on 400,000 random sections; and the march's heights
// taken at once against the same sums added one at a time.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/natural/constants.h"
#include "core/natural/critical_depth.h"
#include "core/natural/march_grid.h"
#include "core/natural/qful.h"
#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

bool Differs(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) != std::bit_cast<std::uint64_t>(b);
}

template <typename Result>
std::string Difference(const Result& search, const Result& march) {
  std::ostringstream out;
  out.precision(17);
  if (search.status != march.status)
    out << "status";
  else if (search.layerRow != march.layerRow)
    out << "layer " << search.layerRow;
  else if (search.passes != march.passes)
    out << "passes " << search.passes << " vs " << march.passes;
  else if (Differs(search.yc, march.yc))
    out << "yc " << search.yc << " vs " << march.yc;
  return out.str();
}

TEST(Stepped, RunsOfPassesLandWhereTheSumsOneAtATimeDo) {
  std::mt19937_64 random(30);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // The marches' own steps from their own starts, and steps and starts of every size, across
  // binades, through zero and through the binade whose sums round ties.
  const double steps[] = {-inBankStep_m, overflowStep_m, 0.001, -0.002, 0x1p-60, -1e-7, 3.0};
  for (int trial = 0; trial < 3000; ++trial) {
    const double step = steps[trial % 7];
    const double start = trial % 5 == 0 ? 0.0 : std::pow(10.0, -4.0 + 7.0 * unit(random));
    const long count = std::uniform_int_distribution<long>(0, 20'000)(random);
    double plain = start;
    for (long i = 0; i < count; ++i) plain += step;
    const double stepped = Stepped(start, step, count);
    ASSERT_FALSE(Differs(stepped, plain))
        << "start " << start << ", step " << step << ", count " << count;
  }
}

// The discharge with Froude number 1 with the water at a row.
double CriticalDischargeAt(const NaturalSection& section, int row) {
  const double A = section.levelArea[row];
  const double T = section.width[row];
  return A * std::sqrt(9.81 * A / T);
}

TEST(Critica, SearchGivesTheMarchResultToTheBit) {
  // Hand sections first: the V channel, a rectangle under a 1 km shelf, one layer 10 m deep.
  const std::vector<NaturalSection> named = {
      testing::ExampleSection(),
      testing::Loaded(
          testing::Entries({{0.0, 10.0}, {2.0, 10.0}, {2.5, 1000.0}, {3.0, 1010.0}}, 0.03, 0.001)),
      testing::Loaded(testing::Entries({{200.0, 5.0}, {210.0, 45.0}}, 0.04, 0.0005)),
  };
  std::mt19937_64 random(6);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  constexpr long sections = 400'000;  // as many as a few seconds allow
  long compared = 0;
  long computed = 0;
  long passes = 0;
  while (compared < sections) {
    const NaturalSection section = compared < static_cast<long>(named.size())
                                       ? named[compared]
                                       : testing::RandomSection(random);
    if (!section.accepted) continue;
    // Around the discharge critical at a random row: inside its layer, at the row itself, or
    // above the whole section; and above bank-full, from just over the bank-full critical
    // discharge to ten times it.
    const int row = std::uniform_int_distribution<int>(2, section.rowCount)(random);
    const double pick = unit(random);
    const double Qrow = CriticalDischargeAt(section, row);
    const double Qc = pick < 0.1 ? Qrow : Qrow * std::pow(4.0, unit(random) - 0.5);
    const CriticalResult search = Critica(section, Qc);
    const CriticalResult march = MarchCritica(section, Qc);
    ASSERT_EQ(Difference(search, march), "") << "section " << compared << ", Qc = " << Qc;
    computed += search.computed;
    passes += march.passes;

    const double Qm = CriticalDischargeAt(section, section.rowCount) * std::pow(10.0, unit(random));
    const MainCriticalResult above = MainChannelCriticalAboveBankfull(section, Qm);
    const MainCriticalResult aboveMarch = MarchMainChannelCriticalAboveBankfull(section, Qm);
    ASSERT_EQ(Difference(above, aboveMarch), "") << "section " << compared << ", Qm = " << Qm;
    computed += above.computed;
    passes += aboveMarch.passes;
    ++compared;
  }
  // The search is worth keeping only if it computes far fewer Froude numbers than the march.
  EXPECT_LT(computed * 4, passes);
}

TEST(Critica, SearchEndsAtThePassCapWhereTheMarchDoes) {
  // A layer 400 m deep over a 1 m slot: a small discharge is subcritical for the march's whole
  // 300 m; and an absurd discharge over bank-full stays supercritical for 300 m above it.
  const NaturalSection deep =
      testing::Loaded(testing::Entries({{0.0, 1.0}, {400.0, 2000.0}}, 0.03, 0.001));
  const CriticalResult inBank = Critica(deep, 1.0);
  EXPECT_EQ(inBank.status, Status::PassCapReached);
  EXPECT_EQ(Difference(inBank, MarchCritica(deep, 1.0)), "");
  const NaturalSection example = testing::ExampleSection();
  const MainCriticalResult above = MainChannelCriticalAboveBankfull(example, 1e12);
  EXPECT_EQ(above.status, Status::PassCapReached);
  EXPECT_EQ(Difference(above, MarchMainChannelCriticalAboveBankfull(example, 1e12)), "");
}

}  // namespace
}  // namespace orvandel::natural
