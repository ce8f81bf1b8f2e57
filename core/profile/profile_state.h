// Working state of a window that computes the water-surface profile of a reach: the values of the
// current computation and, per section number 0 to 50, the section's table and derived tables,
// its discharge, normal and critical depths, and the profile found at it. Sections are numbered
// from 1 (upstream) to the section count (downstream); slot 0 only receives the depth handed
// upstream of section 1. Every field starts at 0 (texts empty, abscissas unset) and is never
// cleared: each computation overwrites what it reaches.
#pragma once

#include <array>
#include <string_view>

#include "common/numbers/number.h"
#include "core/natural/natural_section.h"
#include "core/natural/overflow.h"

namespace orvandel::profile {

using natural::maxSectionNumber;
using natural::sectionSlots;
using SectionValues = std::array<double, sectionSlots>;

// Type of the gradually varied flow curve of the reach upstream of a section: mild slope (normal
// depth at or above critical) above (M1) or below (M2) the normal depth; steep slope above the
// critical depth (S1) or at or below it (S2).
enum class ProfileType { None, M1, M2, S1, S2 };

// The type as the profile table shows it: "M1", "M2", "S1", "S2", or the empty text for None.
std::string_view ProfileTypeText(ProfileType type);

struct ProfileState {
  // Read by the section preparation.
  double sectionCount = 0.0;   // NS, as read: number of sections, also the downstream section
  double sectionNumber = 0.0;  // KS, as read: the section prepared last
  double roughness = 0.0;      // n, Manning roughness of the whole reach
  int sectionSlot = 0;         // k: slot of sectionNumber, the section prepared last

  // Current computation.
  int curStation = 0;            // k: section on which the geometry and the steps work
  double curDepth = 0.0;         // y, m: depth of the geometry; moved by the steps
  int layerRow = 0;              // j: upper row of the layer that holds the water level
  double layerDepth = 0.0;       // h, m: height of the water level above row j - 1
  double wettedPerimeter = 0.0;  // P, m: of the last geometry computed, whatever its section
  long reachSteps = 0;           // depth steps taken by the last profile step, 0 for none

  // Section preparation.
  double criticalDischarge = 0.0;  // discharge handed to the critical-depth search, m3/s
  double floodWidth = 0.0;         // B, m: width at bank-full level, flood plain included
  double floodRoughness = 0.0;     // nz: Manning roughness of the flood plain
  double mainArea = 0.0;           // Am, m2: main channel above bank-full
  double floodArea = 0.0;          // Af, m2: flood plain
  double mainDischarge = 0.0;      // Qm, m3/s: main channel above bank-full

  // General scour.
  double grainDiameter = 0.0;  // Dm, m: mean grain diameter of the bed
  double scourExponent = 0.0;  // e: exponent of the flow depth after scour, from Dm
  double frictionSlope = 0.0;  // Sf: friction slope at the section being processed

  // Per section, slots 0 to 50. The section's table holds its rows, its derived tables, its bed
  // slope S(k) and its bank-full height and capacity.
  std::array<natural::NaturalSection, sectionSlots> sections{};
  SectionValues sectionDischarge{};      // Q(k), m3/s
  SectionValues sectionDepth{};          // Yn(k), m: normal depth
  SectionValues sectionCriticalDepth{};  // Yc(k), m: critical depth
  SectionValues flowArea{};              // A(k), m2: at the last depth evaluated
  SectionValues sectionTopWidth{};       // Tw(k), m: at the last depth evaluated
  SectionValues sectionVelocity{};       // V(k), m/s: mean velocity recorded for the section
  SectionValues profileDepth{};          // yp(k), m: depth at which the reach from k starts
  SectionValues profileLevel{};          // zp(k), m: water-surface elevation of the profile
  SectionValues reachLength{};           // L(k), m: from section k - 1 to section k
  std::array<ProfileType, sectionSlots> profileType{};  // curve of the reach upstream of k
  std::array<common::MaybeNumber, sectionSlots> sectionAbscissa{};  // X(k), m, once read
  SectionValues scourDepth{};             // Ys(k), m: general scour, positive below the bed
  SectionValues sectionWaterElevation{};  // Z(k, 1) + Yn(k), m
  // B and nz of the flood plain beside section k as its press read them ({0, 0} until one has):
  // the standard step needs every section's plain, the direct step only the last one prepared.
  std::array<natural::FloodPlain, sectionSlots> sectionFloodPlain{};
  // Whether a march has set profileLevel(k), and whether a preparation or a reach has set
  // sectionVelocity(k): a table shows no figure for a section nothing has reached.
  std::array<bool, sectionSlots> levelComputed{};
  std::array<bool, sectionSlots> velocityComputed{};
  std::array<bool, sectionSlots> scourComputed{};  // whether a run has set scourDepth(k)
};

}  // namespace orvandel::profile
