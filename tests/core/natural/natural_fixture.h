// Sections shared by the natural-section tests, and a tolerance comparison for doubles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>

#include "core/natural/qful.h"
#include "core/natural/section_input.h"

namespace orvandel::natural::testing {

// Rows (Z, T) from the bed upwards, roughness and slope, as a window reads them.
inline SectionEntries Entries(std::initializer_list<std::pair<double, double>> rows, double n,
                              double slope) {
  SectionEntries entries;
  int k = 1;
  for (const auto& [z, t] : rows) {
    entries.elevation[k] = z;
    entries.width[k] = t;
    ++k;
  }
  entries.roughness = n;
  entries.slope = slope;
  return entries;
}

// A V-shaped channel 2 m deep widening to 8 m: (100, 0), (101, 4), (102, 8), n = 0.03.
inline SectionEntries ExampleEntries(double slope = 0.001) {
  return Entries({{100.0, 0.0}, {101.0, 4.0}, {102.0, 8.0}}, 0.03, slope);
}

inline NaturalSection Loaded(const SectionEntries& entries) {
  NaturalSection section;
  double roughness = 0.0;
  const Status status = LoadSection(entries, section, roughness);
  EXPECT_EQ(status, Status::Ok);
  return section;
}

inline NaturalSection ExampleSection(double slope = 0.001) {
  return Loaded(ExampleEntries(slope));
}

// Rows of a surveyed channel, for comparing a search with the march it stands for on many
// sections: layers mostly a few decimetres deep, now and then several metres; widths that keep,
// grow gently or open onto a shelf tens or hundreds of metres wide, where the discharge falls with
// the height before it rises again and the Froude number rises with the height in the layer.
inline NaturalSection RandomSection(std::mt19937_64& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  NaturalSection section;
  section.rowCount = std::uniform_int_distribution<int>(2, maxRows)(random);
  section.slope = std::pow(10.0, -5.0 + 4.0 * unit(random));
  double z = 3000.0 * unit(random);
  double t = unit(random) < 0.2 ? 0.0 : 50.0 * unit(random);
  for (int k = 1; k <= section.rowCount; ++k) {
    section.elevation[k] = z;
    section.width[k] = t;
    const double u = unit(random);
    z += unit(random) < 0.001 ? 1.0 + 5.0 * u : 0.002 + 0.3 * u * u;
    const double kind = unit(random);
    t += kind < 0.2 ? 0.0 : kind < 0.3 ? 500.0 * unit(random) : 10.0 * unit(random);
  }
  Qful(section, 0.01 + 0.14 * unit(random));
  return section;
}

// |actual - expected| within atol + rtol |expected|.
inline void ExpectNear(double actual, double expected, double atol = 1e-9, double rtol = 1e-9) {
  EXPECT_LE(std::abs(actual - expected), atol + rtol * std::abs(expected))
      << "actual " << actual << ", expected " << expected;
}

}  // namespace orvandel::natural::testing
