// Preparing one cross-section of a reach for the profile: its table loaded into the slot of its
// section number, its derived tables and bank-full figures built, and for its own discharge the
// normal depth (inside the banks, or the overflow depth over a flood plain), the critical depth,
// the flow area, top width and mean velocity, all kept in ProfileState for the march.
//
// The procedures come in two variants that share every computation and differ in their checks:
//   SectionChecks::Table  the profile windows' press: only the table's own refusals (rising
//                         elevations, widening widths), a positive roughness and slope, and a
//                         flood plain at least as wide as the channel with a positive roughness.
//   SectionChecks::Full   the natural-channel window's checks: a defined section (a width at
//                         row 2), then roughness, slope and table, and the complete flood-plain
//                         check (a blank width or roughness is refused as missing).
//
// A profile window runs PrepareSection, which chains them in its order. A window that shows the
// intermediate figures chains them itself, for example:
//   Inicio(state, reading, SectionChecks::Full);            // then show Zn, Tn, h, Q lleno
//   state.sectionDischarge[state.sectionSlot] = Q;
//   if (Q > state.sections[state.sectionSlot].bankfullCapacity)
//     Qdesbord(state, plain, SectionChecks::Full);          // depth, split, critical depth
//   else { DepthForDischarge(state); state.criticalDischarge = Q; Critica(state);
//          Resultados(state); }                             // then show the figures returned
// Every procedure returns a natural::Status and produces no text: the window turns a refusal
// into its message. A critical depth that does not exist inside the section is stored as a NaN
// (unknown), never as a value left by an earlier press.
#pragma once

#include "core/natural/overflow.h"
#include "core/natural/section_input.h"
#include "core/natural/status.h"
#include "core/natural/uniform_flow.h"
#include "core/profile/profile_state.h"

namespace orvandel::profile {

enum class SectionChecks { Table, Full };

// What a press reads for the section of the current row.
struct SectionReading {
  double sectionCount = 0.0;      // NS as typed
  double sectionNumber = 0.0;     // KS as typed; rounded to its slot, halves to the even one
  natural::SectionEntries table;  // rows 1 to 15, Manning n, bed slope S
};

// Loads the reading into section k = slot of sectionNumber: stores sectionCount, sectionNumber,
// sectionSlot and roughness, the rows and slope, counts the rows (the first zero elevation from
// row 2 ends the table) and builds the derived tables with Qful. Refuses first, storing nothing:
// a section count that does not round to 1 to 50 (SectionCountOutOfRange) and a section number
// that does not round to 0 to 50 (SectionNumberOutOfRange). Then the variant's checks, with the
// values read before a refusal kept as stored; after a refusal of the table the section is not
// accepted and nothing may be computed on it.
natural::Status Inicio(ProfileState& state, const SectionReading& reading, SectionChecks checks);

// Whether the section loaded last closes the reach: sectionNumber >= sectionCount, the press
// that ends the preparation and arms the profile run.
bool IsLastSection(const ProfileState& state);

// In-bank normal depth of section k = sectionSlot for its discharge Q(k) (0 < Q <= Q lleno): the
// march of natural::DepthForDischarge. Stores Yn(k), and A(k), Tw(k), wettedPerimeter and
// layerRow of its last evaluation. Refusals are those of natural::DepthForDischarge; then
// nothing is stored.
natural::Status DepthForDischarge(ProfileState& state);

// Critical depth of section k for criticalDischarge: natural::Critica. Stores Yc(k) and layerRow;
// when the flow stays supercritical with the section full, Yc(k) becomes NaN (unknown) and the
// status is NoCriticalDepthInSection.
natural::Status Critica(ProfileState& state);

// Whether the stored critical depth of section k is known (not the NaN of Critica).
bool CriticalDepthKnown(const ProfileState& state, int k);

// Overflow of section k for its discharge Q(k) > Q lleno over the flood plain `plain`: stores
// floodWidth and floodRoughness as read, then checks the plain (Table: B < Tn is
// FloodPlainNarrowerThanChannel, then nz = 0 MissingFloodPlain and nz < 0
// NegativeFloodRoughness; Full: natural::CheckFloodPlain). Then the 0.002 m march of
// natural::OverflowForDischarge: Yn(k) = h + dy, Tw(k) = B + 2 dy, A(k) = Am + Af,
// V(k) = Q(k) / A(k), mainArea, floodArea, and mainDischarge cut to Q(k). With Full the
// critical depth Yc(k) is the main channel's, as the split display gives it; with Table it is
// left to Qdesbord3. On a refusal no result of the section changes. The returned result holds
// the whole split for a window that shows it.
natural::OverflowResult Qdesbord(ProfileState& state, const natural::FloodPlain& plain,
                                 SectionChecks checks);

// Critical depth of an overflowing section k as the profile windows keep it: Critica of Q(k)
// when Q(k) is subcritical at bank-full; otherwise Critica of mainDischarge when that is;
// otherwise the main channel's march above bank-full with 1:1 walls in steps of 0.002 m.
// Stores Yc(k) (and criticalDischarge as handed to Critica).
natural::Status Qdesbord3(ProfileState& state);

// Velocity of section k from its discharge and stored flow area, V(k) = Q(k) / A(k), and its
// water-surface elevation Z(k, 1) + Yn(k); the Froude number of an in-bank result is returned
// with them. A section without area or top width is NoFlowArea and V(k) is not written.
natural::FlowFigures Resultados(ProfileState& state);

// How a profile window's "(Y?)" press ended.
struct PreparationResult {
  natural::Status status = natural::Status::Ok;  // Ok, or the refusal that ended the press
  bool loaded = false;       // Inicio accepted the section and the press went on
  bool lastSection = false;  // loaded, and the section closes the reach
  bool noDischarge = false;  // loaded, and the discharge is zero: the press ends silently
  bool overflow = false;     // the discharge is above the bank-full capacity
  natural::FloodPlainCase floodPlainCase = natural::FloodPlainCase::WithFloodPlain;
  bool criticalKnown = false;  // Yc(k) is a number (false also when the press stopped before)
};

// The profile windows' press on section k: Inicio (Table checks); Q(k) = discharge; then, for
// Q(k) = 0 nothing more; for Q(k) > Q lleno Qdesbord, Qdesbord3 and Resultados; otherwise
// DepthForDischarge, criticalDischarge = Q(k), Critica and Resultados. The first refusal ends
// the press; a section without critical depth is not a refusal (criticalKnown false).
PreparationResult PrepareSection(ProfileState& state, const SectionReading& reading,
                                 double discharge, const natural::FloodPlain& plain);

}  // namespace orvandel::profile
