#include "core/profile/standard_step.h"

#include <cmath>

#include "core/natural/section_input.h"
#include "core/profile/step_depths.h"

namespace orvandel::profile {
namespace {

// What the sections of the reach need before any reach is solved.
struct ReachSections {
  int count = 0;
  std::array<StepSection, sectionSlots> step{};
  std::array<double, sectionSlots> bed{};
  std::array<double, sectionSlots> x{};
};

struct Refusal {
  StandardStepStatus status = StandardStepStatus::Ok;
  int station = 0;
};

Refusal CheckSection(const ProfileState& state, const StandardStepInput& input, int k) {
  const natural::NaturalSection& table = state.sections[k];
  if (!table.accepted) return {StandardStepStatus::SectionNotPrepared, k};
  if (!(state.sectionDischarge[k] > 0.0)) return {StandardStepStatus::NoDischarge, k};
  if (table.rowCount < 2 || !(table.levelArea[table.rowCount] > 0.0) ||
      !(table.levelPerimeter[table.rowCount] > 0.0)) {
    return {StandardStepStatus::NoFlowArea, k};
  }
  if (!input.abscissa[k]) return {StandardStepStatus::AbscissaMissing, k};
  if (k > 1 && input.abscissa[k - 1] && !(*input.abscissa[k] > *input.abscissa[k - 1])) {
    return {StandardStepStatus::AbscissasNotIncreasing, k};
  }
  return {};
}

// One profile over the whole reach, in its own direction.
using Profile = std::array<StandardStepSection, sectionSlots>;

struct ProfileRun {
  Refusal refusal;
  Profile profile{};
};

Refusal BoundaryAt(const ReachSections& reach, const Boundary& boundary, StandardStepSection& s,
                   int k) {
  double y = 0.0;
  switch (boundary.kind) {
    case BoundaryKind::Depth:
      y = boundary.depth;
      break;
    case BoundaryKind::Normal: {
      const NormalDepthResult normal = NormalDepthByConveyance(reach.step[k]);
      if (!normal.found) return {StandardStepStatus::BoundaryNotUsable, k};
      y = normal.yn;
      break;
    }
    case BoundaryKind::Critical:
      y = s.criticalDepth;
      break;
  }
  s.point = PointAt(reach.step[k], reach.bed[k], y);
  if (!s.point.ok) return {StandardStepStatus::BoundaryNotUsable, k};
  if (boundary.kind == BoundaryKind::Critical) {
    s.regime = SectionRegime::Critical;
  } else {
    s.regime = y >= s.criticalDepth ? SectionRegime::Subcritical : SectionRegime::Supercritical;
  }
  s.loss.reset();
  return {};
}

// The section `unknown` from the section `known` beside it, on the profile's side of critical.
Refusal Step(const ReachSections& reach, const StandardStepInput& input, const Profile& from,
             int known, int unknown, RootSide side, StandardStepSection& s) {
  const ReachBalance balance{
      .known = &reach.step[known],
      .knownPoint = from[known].point,
      .unknown = &reach.step[unknown],
      .unknownBed = reach.bed[unknown],
      .unknownCritical = s.criticalDepth,
      .length = std::fabs(reach.x[unknown] - reach.x[known]),
      .side = side,
      .coefficients = input.coefficients,
  };
  const BalanceResult result = SolveReach(balance);
  if (result.capReached) return {StandardStepStatus::PassCapReached, unknown};
  s.point = result.point;
  s.loss = result.loss;
  s.side = side;
  if (result.noRoot) {
    s.regime = SectionRegime::CriticalNoRoot;
  } else {
    s.regime =
        side == RootSide::Subcritical ? SectionRegime::Subcritical : SectionRegime::Supercritical;
  }
  return {};
}

ProfileRun Subcritical(const ReachSections& reach, const StandardStepInput& input,
                       const Profile& figures) {
  ProfileRun run;
  run.profile = figures;
  const int n = reach.count;
  run.refusal = BoundaryAt(reach, input.downstream, run.profile[n], n);
  for (int k = n - 1; k >= 1 && run.refusal.status == StandardStepStatus::Ok; --k) {
    run.refusal = Step(reach, input, run.profile, k + 1, k, RootSide::Subcritical, run.profile[k]);
  }
  return run;
}

ProfileRun Supercritical(const ReachSections& reach, const StandardStepInput& input,
                         const Profile& figures) {
  ProfileRun run;
  run.profile = figures;
  run.refusal = BoundaryAt(reach, input.upstream, run.profile[1], 1);
  for (int k = 2; k <= reach.count && run.refusal.status == StandardStepStatus::Ok; ++k) {
    run.refusal =
        Step(reach, input, run.profile, k - 1, k, RootSide::Supercritical, run.profile[k]);
  }
  return run;
}

// Mixed flow: the supercritical profile is carried down from the upstream boundary while its
// specific force exceeds that of the subcritical profile at the same section; where it no longer
// does, a jump stands between the two sections and the subcritical profile governs, until a
// section where the subcritical profile found no root: the flow passes through critical depth
// there and the supercritical profile starts again from it.
ProfileRun Mixed(const ReachSections& reach, const StandardStepInput& input, const Profile& figures,
                 std::vector<HydraulicJump>& jumps) {
  ProfileRun sub = Subcritical(reach, input, figures);
  if (sub.refusal.status != StandardStepStatus::Ok) return sub;
  ProfileRun run;
  run.profile = figures;
  Profile& chosen = run.profile;
  bool supercritical = true;
  for (int k = 1; k <= reach.count; ++k) {
    if (supercritical) {
      StandardStepSection s = figures[k];
      run.refusal = k == 1 ? BoundaryAt(reach, input.upstream, s, 1)
                           : Step(reach, input, chosen, k - 1, k, RootSide::Supercritical, s);
      if (run.refusal.status != StandardStepStatus::Ok) return run;
      const StandardStepSection& other = sub.profile[k];
      // An upstream boundary above critical depth starts no supercritical flow.
      if (s.regime != SectionRegime::Subcritical &&
          (other.regime == SectionRegime::CriticalNoRoot ||
           SpecificForce(reach.step[k], s.point) > SpecificForce(reach.step[k], other.point))) {
        chosen[k] = s;
        continue;
      }
      // Supercritical flow that reaches the section but gives way to the subcritical flow there
      // jumps upstream of it; where the supercritical profile has no root, none reaches it.
      supercritical = false;
      if (k > 1 && s.regime == SectionRegime::Supercritical) jumps.push_back({k - 1, k});
    }
    chosen[k] = sub.profile[k];
    if (chosen[k].regime == SectionRegime::CriticalNoRoot && k < reach.count) {
      chosen[k].regime = SectionRegime::Critical;
      supercritical = true;
    }
  }
  return run;
}

}  // namespace

StandardStepResult StandardStep(const StandardStepInput& input) {
  StandardStepResult result;
  const ProfileState& state = *input.state;
  const natural::SectionSlotResult count = natural::SectionSlot(state.sectionCount);
  if (count.status != natural::Status::Ok || count.slot < 1) {
    result.status = StandardStepStatus::SectionCountOutOfRange;
    return result;
  }
  ReachSections reach{.count = count.slot};
  Profile figures{};
  for (int k = 1; k <= reach.count; ++k) {
    const Refusal refusal = CheckSection(state, input, k);
    if (refusal.status != StandardStepStatus::Ok) {
      result.status = refusal.status;
      result.station = refusal.station;
      return result;
    }
    reach.step[k] =
        MakeStepSection(state.sections[k], state.sectionFloodPlain[k], state.sectionDischarge[k]);
    reach.bed[k] = state.sections[k].elevation[1];
    reach.x[k] = *input.abscissa[k];
    const CriticalDepthResult critical = CriticalDepthByEnergy(reach.step[k]);
    if (!critical.found) {
      result.status = StandardStepStatus::PassCapReached;
      result.station = k;
      return result;
    }
    figures[k].criticalDepth = critical.yc;
    figures[k].multipleCritical = critical.minima > 1;
    figures[k].plainAssumed = reach.step[k].plainAssumed;
  }

  ProfileRun run;
  switch (input.regime) {
    case FlowRegime::Subcritical:
      run = Subcritical(reach, input, figures);
      break;
    case FlowRegime::Supercritical:
      run = Supercritical(reach, input, figures);
      break;
    case FlowRegime::Mixed:
      run = Mixed(reach, input, figures, result.jumps);
      break;
  }
  result.status = run.refusal.status;
  result.station = run.refusal.station;
  if (result.status != StandardStepStatus::Ok) {
    result.jumps.clear();
    return result;
  }
  result.sectionCount = reach.count;
  result.sections = run.profile;
  return result;
}

}  // namespace orvandel::profile
