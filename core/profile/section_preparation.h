// Preparing one cross-section of a reach for the profile: its table loaded into the slot of its
// section number, its derived tables and bank-full figures built, and for its own discharge the
// normal depth (inside the banks, or the overflow depth over a flood plain), the critical depth,
// the flow area, top width and mean velocity, all kept in ProfileState for the march.
//
// The procedures come in variants that share every computation and differ in their checks:
//   SectionChecks::Table   the profile windows' press: only the table's own refusals (rising
//                          elevations, widening widths), a positive roughness and slope, and a
//                          flood plain at least as wide as the channel with a positive roughness.
//   SectionChecks::Full    the scour-and-profile window's: a defined section (a width at row 2),
//                          then roughness, slope and table, and the complete flood-plain check
//                          (a blank width or roughness is refused as missing).
//   SectionChecks::Single  the natural-channel window's: Full's checks on a section that stands
//                          alone, whose number of sections is read but not checked.
//
// PrepareSection chains them in the order of one window's press (SectionRules); a window then
// shows what the result and the state hold. Every procedure returns a natural::Status and
// produces no text: the window turns a refusal into its message. A critical depth that does not
// exist inside the section is stored as a NaN (unknown), never as a value left by an earlier
// press; the windows show the mark "Yc>h" for it.
#pragma once

#include <cstdint>

#include "core/natural/overflow.h"
#include "core/natural/section_input.h"
#include "core/natural/status.h"
#include "core/natural/uniform_flow.h"
#include "core/profile/profile_state.h"

namespace orvandel::profile {

enum class SectionChecks { Table, Full, Single };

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
// that does not round to 0 to 50 (SectionNumberOutOfRange); Single checks the number only. Then the
// variant's checks, with the values read before a refusal kept as stored; after a refusal of the
// table the section is not accepted and nothing may be computed on it.
natural::Status Inicio(ProfileState& state, const SectionReading& reading, SectionChecks checks);

// Whether the section loaded last closes the reach: sectionNumber >= sectionCount, the press
// that ends the preparation and arms the profile run.
bool IsLastSection(const ProfileState& state);

// In-bank normal depth of section k = sectionSlot for its discharge Q(k) (0 < Q <= Q lleno): the
// march of natural::DepthForDischarge. Stores Yn(k), and A(k), Tw(k), wettedPerimeter and
// layerRow of its last evaluation. Refusals are those of natural::DepthForDischarge; then
// nothing is stored.
natural::Status DepthForDischarge(ProfileState& state);

// In-bank discharge of section k at its depth Yn(k) (0 < Yn <= h): natural::DischargeAtDepth.
// Stores Q(k), A(k), Tw(k), wettedPerimeter and layerRow; on a refusal nothing is stored.
natural::Status DischargeAtDepth(ProfileState& state);

// Critical depth of section k for criticalDischarge: natural::Critica. Stores Yc(k) and layerRow;
// when the flow stays supercritical with the section full, Yc(k) becomes NaN (unknown) and the
// status is NoCriticalDepthInSection.
natural::Status Critica(ProfileState& state);

// Whether the stored critical depth of section k is known (not the NaN of Critica).
bool CriticalDepthKnown(const ProfileState& state, int k);

// Overflow of section k for its discharge Q(k) > Q lleno over the flood plain `plain`: stores
// floodWidth, floodRoughness and sectionFloodPlain(k) as read, then checks the plain (Table: B < Tn
// is FloodPlainNarrowerThanChannel, then nz = 0 MissingFloodPlain and nz < 0
// NegativeFloodRoughness; Full: natural::CheckFloodPlain). Then the 0.002 m march of
// natural::OverflowForDischarge: Yn(k) = h + dy, Tw(k) = B + 2 dy, A(k) = Am + Af,
// V(k) = Q(k) / A(k), mainArea, floodArea, and mainDischarge cut to Q(k). With Full the
// critical depth Yc(k) is the main channel's, as the split display gives it, and Z(k) the
// water level of the split (likewise with Single); with Table both are left to Qdesbord3 and
// Resultados. On a refusal no result of the section changes. The returned result holds
// the whole split for a window that shows it.
natural::OverflowResult Qdesbord(ProfileState& state, const natural::FloodPlain& plain,
                                 SectionChecks checks);

// Overflow of section k at its depth Yn(k) > h over the flood plain `plain`, the composite
// section's discharge natural::OverflowForDepth: stores what Qdesbord stores, with Q(k) the
// discharge found instead of the depth. The checks are Qdesbord's.
natural::OverflowResult Qdesbord2(ProfileState& state, const natural::FloodPlain& plain,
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

// Which window's press a preparation follows.
enum class SectionRules : std::uint8_t {
  Profile,  // Form2, Form4: Table checks; an overflow's critical depth by Qdesbord3, then
            // Resultados; the velocity of Resultados is the section's V(k)
  Reach,    // Form3: Full checks; an overflow keeps the main channel's critical depth and ends
            // there; the uniform-flow velocity is shown only, V(k) is the profile run's
  Single,   // Form5: Single checks, as Reach; a negative depth or discharge is refused
};

// The quantity a press is given: the discharge, for the normal depth, or the depth, for the
// discharge.
enum class Given : std::uint8_t { Discharge, Depth };

struct SectionRequest {
  SectionReading reading;
  Given given = Given::Discharge;
  double value = 0.0;         // Q(k), m3/s, or Yn(k), m, as typed
  natural::FloodPlain plain;  // B and nz as typed, used when the section overflows
  SectionRules rules = SectionRules::Profile;
};

// The step at which a press ended: the one that refused, or Done.
enum class PreparationStep : std::uint8_t { Load, Entry, Flow, Critical, Figures, Done };

// How a press ended.
struct PreparationResult {
  natural::Status status = natural::Status::Ok;  // Ok, or the refusal that ended the press
  PreparationStep step = PreparationStep::Load;
  bool loaded = false;       // Inicio accepted the section and the press went on
  bool lastSection = false;  // loaded, and the section closes the reach
  bool noDischarge = false;  // loaded, and the value given is zero: the press ends silently
  bool overflow = false;     // the value given lies above bank-full (Q lleno, or h)
  natural::FloodPlainCase floodPlainCase = natural::FloodPlainCase::WithFloodPlain;
  bool criticalKnown = false;     // Yc(k) is a number (false also when the press stopped before)
  natural::OverflowResult split;  // an overflow's whole split, for a window that shows it
  natural::FlowFigures figures;   // an in-bank result's figures, from Resultados
};

// One press on section k: Inicio with the rules' checks (which clears the slot's
// sectionFloodPlain), then the plain given kept in sectionFloodPlain(k), whatever the value;
// Single refuses a negative value
// (NonPositiveDischarge, NonPositiveDepth); the value given becomes Q(k) or Yn(k); zero ends the
// press (noDischarge). Above bank-full Qdesbord (or Qdesbord2 for a depth), then for Profile
// Qdesbord3 and Resultados; in the banks DepthForDischarge (or DischargeAtDepth),
// criticalDischarge = Q(k), Critica and Resultados. The first refusal ends the press; a section
// without critical depth is not a refusal (criticalKnown false).
PreparationResult PrepareSection(ProfileState& state, const SectionRequest& request);

// The profile windows' press for a discharge: PrepareSection with SectionRules::Profile.
PreparationResult PrepareSection(ProfileState& state, const SectionReading& reading,
                                 double discharge, const natural::FloodPlain& plain);

}  // namespace orvandel::profile
