// The water-surface profile of a reach by the standard step method between its real sections:
// the energy balance of every reach (energy_balance.h) solved for the level of the next section,
// each section with its own table, roughness, slope, discharge and flood plain as its "(Y?)"
// press left them in ProfileState. A second opinion beside the windows' direct step, which
// treats the channel between two sections as prismatic; the windows' state is only read.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "common/numbers/number.h"
#include "core/profile/energy_balance.h"
#include "core/profile/profile_state.h"
#include "core/profile/standard_step_status.h"

namespace orvandel::profile {

enum class FlowRegime {
  Subcritical,    // from the downstream boundary upstream
  Supercritical,  // from the upstream boundary downstream
  Mixed,          // both, the specific force deciding the regime and placing the jumps
};

enum class BoundaryKind { Depth, Normal, Critical };

struct Boundary {
  BoundaryKind kind = BoundaryKind::Normal;
  double depth = 0.0;  // m above the section's bed, for BoundaryKind::Depth
};

struct StandardStepInput {
  const ProfileState* state = nullptr;
  // X(k), m, increasing downstream from section 1 to the section count.
  std::array<common::MaybeNumber, sectionSlots> abscissa{};
  FlowRegime regime = FlowRegime::Subcritical;
  Boundary downstream{};  // used by the subcritical and mixed regimes
  Boundary upstream{};    // used by the supercritical and mixed regimes
  LossCoefficients coefficients{};
};

enum class SectionRegime {
  Subcritical,
  Supercritical,
  Critical,        // at critical depth by a boundary or where the flow passes through it
  CriticalNoRoot,  // set to critical depth for want of a root on the profile's side
};

struct StandardStepSection {
  BalancePoint point;  // level, energy level, depth, velocity, Froude number
  SectionRegime regime = SectionRegime::Subcritical;
  std::optional<double> loss;  // he over the reach from the section computed before it, m
  // The side of critical depth its level was sought on: subcritical from the section downstream,
  // supercritical from the one upstream (a boundary keeps Subcritical).
  RootSide side = RootSide::Subcritical;
  double criticalDepth = 0.0;     // by the least specific energy, m
  bool multipleCritical = false;  // several minima of the specific energy, as at a berm
  bool plainAssumed = false;      // above its banks without a usable flood plain: B = Tn
};

struct HydraulicJump {
  int upstream = 0;    // last section of the supercritical flow
  int downstream = 0;  // first section of the subcritical flow
};

struct StandardStepResult {
  StandardStepStatus status = StandardStepStatus::Ok;
  int station = 0;       // the section the status names (0 when Ok)
  int sectionCount = 0;  // sections 1 to sectionCount are filled when Ok
  std::array<StandardStepSection, sectionSlots> sections{};
  std::vector<HydraulicJump> jumps;
};

// The profile of sections 1 to the section count. Refuses, naming the section, a reach it cannot
// run at all: a section not prepared, without discharge or flow area, an abscissa missing or not
// above the one upstream, a boundary that is no depth of its section; a search that ran its pass
// cap ends the run there. A section without a root on its profile's side is set to critical
// depth and the run goes on (CriticalNoRoot).
StandardStepResult StandardStep(const StandardStepInput& input);

}  // namespace orvandel::profile
