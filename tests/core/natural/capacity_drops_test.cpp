#include "core/natural/capacity_drops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

// The bands where Manning's discharge of the water at each row falls as the row rises, worked
// out here from the rows alone: symmetric trapezoidal layers, the bed width in the perimeter.
std::vector<std::pair<double, double>> BandsByHand(
    const std::vector<std::pair<double, double>>& rows, double n, double slope) {
  std::vector<double> q;
  double area = 0.0;
  double perimeter = rows.front().second;
  q.push_back(0.0);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const double dz = rows[k].first - rows[k - 1].first;
    const double spread = (rows[k].second - rows[k - 1].second) / 2.0;
    area += (rows[k].second + rows[k - 1].second) / 2.0 * dz;
    perimeter += 2.0 * std::hypot(dz, spread);
    q.push_back(std::pow(area, 5.0 / 3.0) * std::sqrt(slope) /
                (n * std::pow(perimeter, 2.0 / 3.0)));
  }
  std::vector<std::pair<double, double>> bands;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    if (q[k] >= q[k - 1]) continue;
    if (!bands.empty() && bands.back().second == rows[k - 1].first)
      bands.back().second = rows[k].first;
    else
      bands.emplace_back(rows[k - 1].first, rows[k].first);
  }
  return bands;
}

TEST(CapacityDrops, FoundWhereTheRowDischargeFalls) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> rows;
    std::size_t bands;
  };
  const Case cases[] = {
      {"V channel: rises everywhere", {{100.0, 0.0}, {101.0, 4.0}, {102.0, 8.0}}, 0},
      {"wide berm just above the banks of the main channel",
       {{100.0, 2.0}, {101.0, 4.0}, {101.01, 60.0}, {101.2, 61.0}, {102.0, 62.0}},
       1},
      {"two berms, the upper one over two rows",
       {{100.0, 2.0},
        {101.0, 4.0},
        {101.01, 40.0},
        {101.5, 41.0},
        {101.51, 120.0},
        {101.52, 240.0},
        {103.0, 242.0}},
       2},
  };
  constexpr double n = 0.035;
  constexpr double slope = 0.001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionEntries entries;
    int k = 1;
    for (const auto& [z, t] : c.rows) {
      entries.elevation[k] = z;
      entries.width[k] = t;
      ++k;
    }
    entries.roughness = n;
    entries.slope = slope;
    const NaturalSection section = testing::Loaded(entries);
    const std::vector<CapacityDrop> drops = CapacityDrops(section);
    const auto expected = BandsByHand(c.rows, n, slope);
    ASSERT_EQ(expected.size(), c.bands);
    ASSERT_EQ(drops.size(), expected.size());
    for (std::size_t i = 0; i < drops.size(); ++i) {
      EXPECT_EQ(drops[i].lowerElevation, expected[i].first);
      EXPECT_EQ(drops[i].upperElevation, expected[i].second);
    }
  }
}

TEST(CapacityDrops, NoneOnASectionNotAccepted) {
  NaturalSection section;
  section.rowCount = 3;
  section.levelDischarge[2] = 5.0;
  section.levelDischarge[3] = 1.0;
  EXPECT_TRUE(CapacityDrops(section).empty());
}

}  // namespace
}  // namespace orvandel::natural
