// Small reaches for the profile tests: a prismatic trapezoid written as a natural table, 5 m at
// the bed with walls of 1.5 horizontal to 1 vertical, rows every 0.25 m up to 3 m, carrying
// 12 m3/s with n = 0.025. On the mild slope 0.0005 its normal depth is 1.655 m, on the steep
// slope 0.02 it is 0.586 m; the critical depth is 0.772 m on both.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "core/natural/qful.h"
#include "core/profile/profile_state.h"

namespace orvandel::profile::testing {

constexpr double reachRoughness = 0.025;
constexpr double reachDischarge = 12.0;
constexpr double bottomWidth = 5.0;
constexpr double wallSlope = 1.5;
constexpr double mildSlope = 0.0005;
constexpr double steepSlope = 0.02;
constexpr double mildNormalDepth = 1.655;
constexpr double steepNormalDepth = 0.586;
constexpr double criticalDepth = 0.772;

// A value no computation produces, to show that a field was left alone.
constexpr double untouched = -7.0;

// Closed-form trapezoid, independent of the table: area at depth y.
inline double TrapezoidArea(double y) {
  return (bottomWidth + wallSlope * y) * y;
}

inline void ExpectClose(double actual, double expected, double rtol = 1e-9, double atol = 1e-12) {
  EXPECT_LE(std::fabs(actual - expected), atol + rtol * std::fabs(expected))
      << "actual " << actual << ", expected " << expected;
}

// The trapezoid's table from bedElevation, rows every `spacing` metres, derived tables built.
inline natural::NaturalSection TrapezoidTable(double bedElevation, double slope, int rows = 13,
                                              double spacing = 0.25) {
  natural::NaturalSection section;
  section.rowCount = rows;
  section.slope = slope;
  for (int i = 1; i <= rows; ++i) {
    const double height = spacing * (i - 1);
    section.elevation[i] = bedElevation + height;
    section.width[i] = bottomWidth + 2.0 * wallSlope * height;
  }
  EXPECT_EQ(natural::Qful(section, reachRoughness), natural::Status::Ok);
  return section;
}

// Section k as its preparation leaves it: table, discharge, normal and critical depths, and a
// velocity of its own that the reaches may or may not replace.
inline void PrepareSection(ProfileState& state, int k, const natural::NaturalSection& table,
                           double normalDepth, double Q = reachDischarge) {
  state.roughness = reachRoughness;
  state.sections[k] = table;
  state.sectionDischarge[k] = Q;
  state.sectionDepth[k] = normalDepth;
  state.sectionCriticalDepth[k] = criticalDepth;
  state.sectionVelocity[k] = untouched;
}

// A state with section 2 prepared on the mild or steep trapezoid, bed at 100 m, ready to run the
// reach from section 2 to section 1 from startDepth over the given length.
inline void StartReach(ProfileState& state, bool steep, double startDepth, double length) {
  PrepareSection(state, 2, TrapezoidTable(100.0, steep ? steepSlope : mildSlope),
                 steep ? steepNormalDepth : mildNormalDepth);
  state.reachLength[2] = length;
  state.profileDepth[2] = startDepth;
  state.profileLevel[2] = 100.0 + startDepth;
  state.profileDepth[1] = untouched;
  state.flowArea[2] = untouched;
  state.curStation = 2;
  state.curDepth = startDepth;
}

}  // namespace orvandel::profile::testing
