// The slowest request each depth march can refuse: data for which its stopping rule can never
// be met, so that it runs to its pass cap. Shared by the test that holds every one of them to a
// fraction of a second and by the benchmark that shows their times.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "core/natural/critical_depth.h"
#include "core/natural/overflow.h"
#include "core/natural/qful.h"
#include "core/natural/uniform_flow.h"
#include "core/prismatic/circular.h"
#include "core/prismatic/flood_plain.h"
#include "core/prismatic/prismatic.h"
#include "core/profile/march.h"
#include "core/profile/reaches.h"
#include "core/profile/scour_march.h"

namespace orvandel::core_testing {

struct WorstRefusal {
  const char* name;
  // Runs the march once; true when it ended at its pass cap.
  std::function<bool()> run;
};

// A natural section of two rows, (bed, bedWidth) and (bed + height, topWidth), tables built.
inline natural::NaturalSection TwoRowSection(double height, double bedWidth, double topWidth,
                                             double slope, double n = 0.04) {
  natural::NaturalSection section;
  section.rowCount = 2;
  section.slope = slope;
  section.elevation[1] = 200.0;
  section.elevation[2] = 200.0 + height;
  section.width[1] = bedWidth;
  section.width[2] = topWidth;
  natural::Qful(section, n);
  return section;
}

// The V-shaped example channel of the natural window: (100, 0), (101, 4), (102, 8), n = 0.03.
inline natural::NaturalSection VeeSection(double slope) {
  natural::NaturalSection section;
  section.rowCount = 3;
  section.slope = slope;
  for (int k = 1; k <= 3; ++k) {
    section.elevation[k] = 99.0 + k;
    section.width[k] = 4.0 * (k - 1);
  }
  natural::Qful(section, 0.03);
  return section;
}

// The trapezoid of the uniform-flow window's examples (B = 2, z = 1.5, banks 1 m high) with a
// flood zone 20 m wide of roughness 0.035, on slope S.
inline prismatic::FloodPlain ExampleFloodPlain(double S) {
  prismatic::FloodPlain plain;
  plain.bankfull = prismatic::Lleno({2.0, 1.5}, 0.015, S, 1.0);
  plain.n = 0.015;
  plain.S = S;
  plain.floodWidth = 20.0;
  plain.floodRoughness = 0.035;
  return plain;
}

// Section 2 of a profile state on `table`, 12 m3/s with n = 0.025, normal depth 1.655 m and
// critical depth 0.772 m, an endless reach starting startDepth above the bed.
inline void EndlessReach(profile::ProfileState& state, const natural::NaturalSection& table,
                         double startDepth) {
  state.roughness = 0.025;
  state.sections[2] = table;
  state.sectionDischarge[2] = 12.0;
  state.sectionDepth[2] = 1.655;
  state.sectionCriticalDepth[2] = 0.772;
  state.reachLength[2] = std::numeric_limits<double>::infinity();
  state.profileDepth[2] = startDepth;
  state.curStation = 2;
  state.curDepth = startDepth;
}

// Fifty sections of a table 10 km tall whose normal depths alternate between 1.655 m and 299 m,
// endless reaches between them: every reach walks nearly 300 m of depth, just within its own
// cap, down an M1 curve or up an M2 one.
inline void SeesawProfile(profile::ProfileState& state) {
  const natural::NaturalSection table = TwoRowSection(10'000.0, 5.0, 30'005.0, 0.0005, 0.025);
  state.roughness = 0.025;
  state.sectionCount = 50;
  for (int k = 1; k <= 50; ++k) {
    state.sections[k] = table;
    state.sectionDischarge[k] = 12.0;
    state.sectionDepth[k] = k % 2 == 0 ? 299.0 : 1.655;
    state.sectionCriticalDepth[k] = 0.772;
    state.reachLength[k] = std::numeric_limits<double>::infinity();
  }
  state.profileDepth[50] = 1.655;
}

inline std::vector<WorstRefusal> WorstRefusals() {
  using prismatic::Status::NoConvergence;
  const natural::Status naturalCap = natural::Status::PassCapReached;
  return {
      {"prismatic normal depth, a discharge beyond a double",
       [] {
         return prismatic::Normal({2.0, 1.5}, 0.015, 1e-10, 1e308).status == NoConvergence;
       }},
      {"prismatic critical depth, a rectangle a hair wide",
       [] {
         return prismatic::Critica({1e-300, 0.0}, 1e308).status == NoConvergence;
       }},
      {"flood plain, a slope near zero",
       [] { return prismatic::Qdesbord(ExampleFloodPlain(1e-30), 8.5).status == NoConvergence; }},
      {"pipe normal depth, a conduit 1 km across",
       [] {
         const prismatic::Pipe pipe{1000.0, 0.013, 0.001};
         const prismatic::FullPipe full = prismatic::Maximo(pipe);
         return prismatic::Circular(pipe, full, full.maxDischarge).status == NoConvergence;
       }},
      {"pipe critical depth, a discharge no section passes",
       [] {
         const prismatic::Pipe pipe{1.0, 0.013, 0.001};
         const double Qfull = prismatic::Clleno(pipe).fullDischarge;
         return prismatic::Criticac(pipe, Qfull, 1e30, 0.5, 2.0).status == NoConvergence;
       }},
      {"natural normal depth, a layer 10 km tall",
       [naturalCap] {
         const natural::NaturalSection tall = TwoRowSection(10'000.0, 5.0, 45.0, 0.0005);
         return natural::DepthForDischarge(tall, tall.bankfullCapacity).status == naturalCap;
       }},
      {"natural critical depth, a trickle in a layer 10 km tall",
       [naturalCap] {
         const natural::NaturalSection tall = TwoRowSection(10'000.0, 5.0, 45.0, 0.0005);
         return natural::Critica(tall, 1.0).status == naturalCap;
       }},
      {"natural overflow, a slope near zero",
       [naturalCap] {
         return natural::OverflowForDischarge(VeeSection(1e-30), {20.0, 0.05}, 1000.0).status ==
                naturalCap;
       }},
      {"main-channel critical depth above bank-full, a discharge beyond any river",
       [naturalCap] {
         return natural::MainChannelCriticalAboveBankfull(VeeSection(0.001), 1e300).status ==
                naturalCap;
       }},
      {"profile reach, a backwater 9 km deep",
       [] {
         profile::ProfileState state;
         EndlessReach(state, TwoRowSection(10'000.0, 5.0, 30'005.0, 0.0005, 0.025), 9'000.0);
         return profile::Perfilm1(state, profile::VelocityRecording::Record) ==
                profile::Status::PassCapReached;
       }},
      {"profile march, fifty reaches each walking 300 m",
       [] {
         auto state = std::make_unique<profile::ProfileState>();
         SeesawProfile(*state);
         return profile::March(*state).status == profile::Status::PassCapReached;
       }},
      {"scour march, fifty reaches each walking 300 m",
       [] {
         auto state = std::make_unique<profile::ProfileState>();
         SeesawProfile(*state);
         return profile::ScourMarch(*state).status == profile::Status::PassCapReached;
       }},
  };
}

}  // namespace orvandel::core_testing
