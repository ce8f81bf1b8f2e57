// The normal-depth search against the plain march it stands for: the same depth, area, perimeter,
// top width, layer and count of march evaluations, to the bit, on a million random sections.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "core/natural/qful.h"
#include "core/natural/uniform_flow.h"
#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

// The first difference between the search and the march, or the empty text.
std::string Difference(const DepthForDischargeResult& search,
                       const DepthForDischargeResult& march) {
  std::ostringstream out;
  out.precision(17);
  const auto differs = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) != std::bit_cast<std::uint64_t>(b);
  };
  if (search.status != march.status)
    out << "status";
  else if (search.layerRow != march.layerRow)
    out << "layer " << search.layerRow;
  else if (search.evaluations != march.evaluations)
    out << "evaluations " << search.evaluations;
  else if (differs(search.y, march.y))
    out << "y " << search.y << " vs " << march.y;
  else if (differs(search.A, march.A))
    out << "A " << search.A << " vs " << march.A;
  else if (differs(search.P, march.P))
    out << "P " << search.P << " vs " << march.P;
  else if (differs(search.T, march.T))
    out << "T " << search.T << " vs " << march.T;
  else if (differs(search.evaluatedHeight, march.evaluatedHeight))
    out << "evaluated height";
  return out.str();
}

TEST(DepthForDischarge, SearchGivesTheMarchResultToTheBit) {
  // Hand sections first: the V channel, a rectangle under a 1 km shelf, one layer 10 m deep.
  std::vector<NaturalSection> named = {
      testing::ExampleSection(),
      testing::Loaded(
          testing::Entries({{0.0, 10.0}, {2.0, 10.0}, {2.5, 1000.0}, {3.0, 1010.0}}, 0.03, 0.001)),
      testing::Loaded(testing::Entries({{200.0, 5.0}, {210.0, 45.0}}, 0.04, 0.0005)),
  };
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  constexpr long sections = 1'000'000;
  long compared = 0;
  long computed = 0;
  long evaluations = 0;
  while (compared < sections) {
    const NaturalSection section = compared < static_cast<long>(named.size())
                                       ? named[compared]
                                       : testing::RandomSection(random);
    if (!section.accepted) continue;
    // Mostly any discharge in the banks; also a row's own discharge and Q lleno itself.
    const double pick = unit(random);
    const int row = std::uniform_int_distribution<int>(2, section.rowCount)(random);
    const double Q = pick < 0.1    ? section.levelDischarge[row]
                     : pick < 0.15 ? section.bankfullCapacity
                                   : section.bankfullCapacity * (1.0 - unit(random));
    const DepthForDischargeResult search = DepthForDischarge(section, Q);
    const DepthForDischargeResult march = MarchDepthForDischarge(section, Q);
    const std::string difference = Difference(search, march);
    ASSERT_EQ(difference, "") << "section " << compared << ", Q = " << Q;
    computed += search.computed;
    evaluations += march.computed;
    ++compared;
  }
  // The search is worth keeping only if it computes far fewer Manning discharges than the march.
  EXPECT_LT(computed * 4, evaluations);
}

}  // namespace
}  // namespace orvandel::natural
