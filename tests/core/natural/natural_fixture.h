// Sections shared by the natural-section tests, and a tolerance comparison for doubles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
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

// |actual - expected| within atol + rtol |expected|.
inline void ExpectNear(double actual, double expected, double atol = 1e-9, double rtol = 1e-9) {
  EXPECT_LE(std::abs(actual - expected), atol + rtol * std::abs(expected))
      << "actual " << actual << ", expected " << expected;
}

}  // namespace orvandel::natural::testing
