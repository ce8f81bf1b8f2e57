// The profile of a prepared reach for another discharge: every section prepared afresh at that
// discharge (or at its own discharge times a factor) by the window's own preparation, then
// marched upstream from a start depth at the downstream section by the window's own march. It
// works on a copy of the reach, so one reach gives the profiles of several floods, and the
// samples of an uncertainty study, without a press of the window.
#pragma once

#include <cstdint>

#include "core/natural/status.h"
#include "core/profile/profile_state.h"
#include "core/profile/scour_march.h"
#include "core/profile/section_preparation.h"
#include "core/profile/status.h"

namespace orvandel::profile {

// The depth the march starts from at the downstream section.
enum class StartKind : std::uint8_t {
  Normal,    // its normal depth at the discharge, at full precision
  Critical,  // its critical depth at the discharge
  Depth,     // a depth given, m
};

// Multipliers of the reach's own data, 1 for the reach as it stands.
struct DataFactors {
  double roughness = 1.0;       // Manning n of every section's channel
  double floodRoughness = 1.0;  // nz of every section's flood plain
  double discharge = 1.0;       // every section's discharge
  double startDepth = 1.0;      // the start depth, whatever its kind
  double grainDiameter = 1.0;   // the bed's mean grain diameter (scour)
};

struct DischargeProfileRequest {
  // The discharge of every section, m3/s; with `factor`, the multiplier of each section's own.
  double value = 1.0;
  bool factor = false;
  StartKind start = StartKind::Normal;
  double startDepth = 0.0;  // m, for StartKind::Depth
  // Profile: the profile windows' press and March, the reach lengths as `reachLength` holds them.
  // Reach: the scour window's press and ScourMarch, the lengths from the sections' abscissas and
  // the scour from grainDiameterEntry_mm.
  SectionRules rules = SectionRules::Profile;
  SectionValues reachLength{};  // L(k), m, for Profile rules
  double grainDiameterEntry_mm = 0.0;
  DataFactors factors{};
};

// Where the profile of a discharge stopped.
enum class DischargeStop : std::uint8_t {
  None,        // it ran through
  Unprepared,  // a section of the reach was never accepted by a press: `section`
  Section,     // the preparation of `section` refused it: `sectionStatus`
  Start,       // no start depth: `marchStatus` (NoCriticalDepth, DepthOutsideSection)
  March,       // the march ended at `section` with `marchStatus`
};

struct DischargeProfileResult {
  DischargeStop stop = DischargeStop::None;
  int section = 0;
  natural::Status sectionStatus = natural::Status::Ok;
  Status marchStatus = Status::Ok;
  Status scour = Status::Ok;  // Reach rules: as ScourMarchResult::scour
  double startDepth = 0.0;    // m, the depth the march started from
  int lastSection = 0;        // the downstream section
};

// Prepares sections 1 to the section count of `state` in order, each from its own stored table,
// roughness, slope and flood plain (times the factors) at the request's discharge, then sets the
// start depth and marches. `state` is the scratch copy: it holds the profile afterwards, with
// the sections downstream of a stop keeping their results; the levels, velocities and scour
// depths of earlier runs on the copy are cleared first, so a section the profile did not reach
// has none.
DischargeProfileResult ProfileForDischarge(ProfileState& state,
                                           const DischargeProfileRequest& request);

}  // namespace orvandel::profile
