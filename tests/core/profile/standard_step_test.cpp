// The standard-step profile against figures computed here independently of the engine: a fine
// integration of the gradually varied flow equation in prismatic channels, the energy equation
// recomputed from the raw section tables, and the sequent depths of a rectangle at a jump.
#include "core/profile/standard_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/profile/section_preparation.h"
#include "core/profile/step_depths.h"
#include "tests/core/profile/reach_fixture.h"

namespace orvandel::profile {
namespace {

using testing::ExpectClose;
constexpr double g = 9.81;

// ---- Independent hydraulics of a table of rows (trapezoidal layers), with the flood plain ----

struct Table {
  std::vector<double> z{};  // elevations, bed first
  std::vector<double> t{};  // widths
  double n = 0.0;
  double S = 0.0;
  double Q = 0.0;
  double B = 0.0;   // flood-plain width at bank-full, main channel included (0: none)
  double nf = 0.0;  // flood-plain roughness
  double x = 0.0;   // abscissa
};

struct Hydraulics {
  double A = 0.0, T = 0.0, K = 0.0, alpha = 1.0;
};

double Conv(double A, double P, double n) {
  return std::pow(A, 5.0 / 3.0) / (n * std::pow(P, 2.0 / 3.0));
}

Hydraulics Independent(const Table& s, double y) {
  const double level = s.z[0] + y;
  double A = 0.0, P = s.t[0];
  const std::size_t top = s.z.size() - 1;
  for (std::size_t i = 1; i <= top; ++i) {
    const double dz = s.z[i] - s.z[i - 1];
    const double rise = std::fmin(level, s.z[i]) - s.z[i - 1];
    if (rise <= 0.0) break;
    const double w = s.t[i - 1] + (s.t[i] - s.t[i - 1]) * rise / dz;
    A += (s.t[i - 1] + w) / 2.0 * rise;
    P += 2.0 * std::hypot(rise, (w - s.t[i - 1]) / 2.0);
    if (level <= s.z[i]) {
      return {A, w, Conv(A, P, s.n), 1.0};
    }
  }
  // Above the banks: the main channel with 1:1 walls and its bank-full perimeter, the flood
  // plain B - Tn wide with 1:1 outer walls.
  const double d = level - s.z[top];
  const double Tn = s.t[top];
  const double B = s.B >= Tn ? s.B : Tn;
  const double Am = A + d * (Tn + d);
  const double Af = d * (B - Tn);
  const double Km = Conv(Am, P, s.n);
  const double Kf = Af > 0.0 ? Conv(Af, (B - Tn) + 2.0 * d * std::sqrt(2.0), s.nf) : 0.0;
  const double K = Km + Kf;
  const double At = Am + Af;
  double cubes = Km * Km * Km / (Am * Am);
  if (Af > 0.0) cubes += Kf * Kf * Kf / (Af * Af);
  return {At, B + 2.0 * d, K, cubes / (K * K * K / (At * At))};
}

double EnergyLevel(const Table& s, double y) {
  const Hydraulics h = Independent(s, y);
  const double V = s.Q / h.A;
  return s.z[0] + y + h.alpha * V * V / (2.0 * g);
}

// Residual of the energy equation between section up (upstream) and down at the levels found.
double Residual(const Table& up, double yUp, const Table& down, double yDown, double C, double E) {
  const Hydraulics hu = Independent(up, yUp);
  const Hydraulics hd = Independent(down, yDown);
  const double hvU = hu.alpha * std::pow(up.Q / hu.A, 2) / (2.0 * g);
  const double hvD = hd.alpha * std::pow(down.Q / hd.A, 2) / (2.0 * g);
  const double Sf = std::pow((up.Q + down.Q) / (hu.K + hd.K), 2);
  const double loss = (down.x - up.x) * Sf + (hvD > hvU ? C : E) * std::fabs(hvU - hvD);
  return EnergyLevel(up, yUp) - EnergyLevel(down, yDown) - loss;
}

// ---- Reaches prepared as a profile window's "(Y?)" presses leave them ----

struct Reach {
  std::vector<Table> sections;  // section 1 upstream first
};

ProfileState Prepare(const Reach& reach) {
  ProfileState state;
  const int count = int(reach.sections.size());
  for (int k = 1; k <= count; ++k) {
    const Table& s = reach.sections[k - 1];
    SectionReading reading;
    reading.sectionCount = count;
    reading.sectionNumber = k;
    for (std::size_t i = 0; i < s.z.size(); ++i) {
      reading.table.elevation[i + 1] = s.z[i];
      reading.table.width[i + 1] = s.t[i];
    }
    reading.table.roughness = s.n;
    reading.table.slope = s.S;
    const PreparationResult press = PrepareSection(state, reading, s.Q, {s.B, s.nf});
    EXPECT_TRUE(press.loaded) << "section " << k;
  }
  return state;
}

StandardStepInput InputFor(const ProfileState& state, const Reach& reach, FlowRegime regime) {
  StandardStepInput input{.state = &state, .regime = regime};
  for (std::size_t k = 0; k < reach.sections.size(); ++k)
    input.abscissa[k + 1] = reach.sections[k].x;
  return input;
}

// A prismatic trapezoid (5 m bed, walls 1.5:1, rows every 0.25 m to 3 m) of `count` sections
// `spacing` metres apart on slope S, bed at 100 m at section 1.
Reach Prismatic(int count, double spacing, double S, double Q = 12.0, double n = 0.025) {
  Reach reach;
  for (int k = 0; k < count; ++k) {
    Table s{.n = n, .S = S, .Q = Q, .x = spacing * k};
    for (int i = 0; i < 13; ++i) {
      s.z.push_back(100.0 - S * spacing * k + 0.25 * i);
      s.t.push_back(5.0 + 3.0 * 0.25 * i);
    }
    reach.sections.push_back(s);
  }
  return reach;
}

// dy/dx = (S0 - Sf) / (1 - Fr^2) along the flow for the closed-form trapezoid, by classical
// Runge-Kutta in steps of 0.01 m, from y0 over `distance` metres (negative: upstream).
double Integrate(double y0, double distance, double S, double Q = 12.0, double n = 0.025) {
  const auto slope = [&](double y) {
    const double A = (5.0 + 1.5 * y) * y;
    const double P = 5.0 + 2.0 * y * std::sqrt(1.0 + 1.5 * 1.5);
    const double T = 5.0 + 3.0 * y;
    const double V = Q / A;
    const double Sf = n * n * V * V / std::pow(A / P, 4.0 / 3.0);
    return (S - Sf) / (1.0 - Q * Q * T / (g * A * A * A));
  };
  const int steps = int(std::lround(std::fabs(distance) / 0.01));
  const double h = distance / steps;
  double y = y0;
  for (int i = 0; i < steps; ++i) {
    const double k1 = slope(y), k2 = slope(y + h / 2 * k1), k3 = slope(y + h / 2 * k2),
                 k4 = slope(y + h * k3);
    y += h / 6.0 * (k1 + 2 * k2 + 2 * k3 + k4);
  }
  return y;
}

struct PrismaticCase {
  std::string name;
  double slope;
  FlowRegime regime;
  double boundaryDepth;  // downstream for subcritical, upstream for supercritical
  double spacing;        // m between sections
};

TEST(StandardStepTest, PrismaticCurvesFollowAFineIntegrationOfTheFlowEquation) {
  const std::vector<PrismaticCase> cases = {
      {"M1 backwater from 2.5 m", 0.0005, FlowRegime::Subcritical, 2.5, 10.0},
      {"M2 drawdown from 1.0 m", 0.0005, FlowRegime::Subcritical, 1.0, 10.0},
      // The S2 curve falls steeply just below its start: the reaches are shortened to 1 m.
      {"S2 from 0.70 m, below critical", 0.02, FlowRegime::Supercritical, 0.70, 1.0},
  };
  for (const PrismaticCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Reach reach = Prismatic(50, c.spacing, c.slope);
    const ProfileState state = Prepare(reach);
    StandardStepInput input = InputFor(state, reach, c.regime);
    input.coefficients = {0.0, 0.0};
    input.downstream = {BoundaryKind::Depth, c.boundaryDepth};
    input.upstream = {BoundaryKind::Depth, c.boundaryDepth};
    const StandardStepResult result = StandardStep(input);
    ASSERT_EQ(result.status, StandardStepStatus::Ok);
    // The integration carried section by section along the flow's computing direction.
    const bool sub = c.regime == FlowRegime::Subcritical;
    double expected = c.boundaryDepth;
    for (int i = 0; i < 50; ++i) {
      const int k = sub ? 50 - i : 1 + i;
      if (i > 0) expected = Integrate(expected, sub ? -c.spacing : c.spacing, c.slope);
      EXPECT_NEAR(result.sections[k].point.y, expected, 0.001) << "section " << k;
      EXPECT_NE(result.sections[k].regime, SectionRegime::CriticalNoRoot) << k;
    }
    EXPECT_EQ(result.sections[25].regime,
              sub ? SectionRegime::Subcritical : SectionRegime::Supercritical);
    EXPECT_FALSE(result.sections[sub ? 50 : 1].loss.has_value());
  }
}

// Natural sections drawn from a river: a bed 4 m wide widening to tens of metres at 5 m.
Table RiverSection(double bed, double scale, double x, double Q, double B = 0.0, double nf = 0.0) {
  Table s{.n = 0.035, .S = 0.001, .Q = Q, .B = B, .nf = nf, .x = x};
  const double heights[] = {0.0, 0.5, 1.0, 1.6, 2.3, 3.0, 3.8, 4.5, 5.0};
  const double widths[] = {4.0, 8.0, 11.0, 14.0, 18.0, 23.0, 28.0, 33.0, 36.0};
  for (int i = 0; i < 9; ++i) {
    s.z.push_back(bed + heights[i]);
    s.t.push_back(widths[i] * scale);
  }
  return s;
}

struct NaturalCase {
  std::string name;
  Reach reach;
  double downstreamDepth;
};

std::vector<NaturalCase> NaturalReaches() {
  std::vector<NaturalCase> cases;
  {
    Reach r;
    const double scales[] = {1.0, 0.8, 1.3, 0.9, 1.1, 1.4, 0.7, 1.0, 1.2, 0.95};
    for (int k = 0; k < 10; ++k) {
      r.sections.push_back(RiverSection(200.0 - 0.25 * k + 0.1 * (k % 3), scales[k], 250.0 * k,
                                        60.0 + 2.0 * k, 120.0, 0.06));
    }
    cases.push_back({"a river reach of varying sections and discharges", r, 3.2});
  }
  {
    Reach r;
    for (int k = 0; k < 7; ++k) {
      const double bed = 100.0 - 0.1 * k - (k == 3 ? 1.0 : 0.0);
      r.sections.push_back(RiverSection(bed, 1.0, 100.0 * k, 40.0));
    }
    cases.push_back({"a pool a metre deeper than its neighbours", r, 2.0});
  }
  {
    Reach r;
    for (int k = 0; k < 8; ++k) {
      r.sections.push_back(
          RiverSection(50.0 - 0.2 * k, 0.6 + 0.05 * k, 200.0 * k, 250.0, 150.0 - 5.0 * k, 0.05));
    }
    cases.push_back({"a reach over its banks onto the flood plain", r, 6.0});
  }
  return cases;
}

TEST(StandardStepTest, EnergyBalanceHoldsAtEveryReachRecomputedFromTheTables) {
  for (const NaturalCase& c : NaturalReaches()) {
    SCOPED_TRACE(c.name);
    const ProfileState state = Prepare(c.reach);
    StandardStepInput input = InputFor(state, c.reach, FlowRegime::Subcritical);
    input.downstream = {BoundaryKind::Depth, c.downstreamDepth};
    const StandardStepResult result = StandardStep(input);
    ASSERT_EQ(result.status, StandardStepStatus::Ok);
    const int n = int(c.reach.sections.size());
    for (int k = 1; k < n; ++k) {
      if (result.sections[k].regime == SectionRegime::CriticalNoRoot) continue;
      const double r = Residual(c.reach.sections[k - 1], result.sections[k].point.y,
                                c.reach.sections[k], result.sections[k + 1].point.y, 0.1, 0.3);
      EXPECT_LE(std::fabs(r), 0.0005) << "reach " << k << "-" << k + 1;
      // The loss reported is the one the balance used.
      EXPECT_NEAR(*result.sections[k].loss,
                  result.sections[k].point.energyLevel - result.sections[k + 1].point.energyLevel,
                  0.0005);
    }
  }
}

TEST(StandardStepTest, APoolLiesBelowNeitherNeighbourAsTheDirectStepWouldPutIt) {
  const NaturalCase pool = NaturalReaches()[1];
  const ProfileState state = Prepare(pool.reach);
  StandardStepInput input = InputFor(state, pool.reach, FlowRegime::Subcritical);
  input.downstream = {BoundaryKind::Depth, pool.downstreamDepth};
  const StandardStepResult result = StandardStep(input);
  ASSERT_EQ(result.status, StandardStepStatus::Ok);
  // Subcritical flow over a pool: the level barely changes, rising upstream.
  EXPECT_GT(result.sections[4].point.level, result.sections[5].point.level);
  EXPECT_LT(result.sections[4].point.level, result.sections[3].point.level);
  EXPECT_GT(result.sections[4].point.y, result.sections[5].point.y + 0.9);
}

// A rectangular canal 4 m wide carrying 12 m3/s (yc = 0.972 m), steep (0.01) for its first 20
// sections and mild (0.0015) for the next 30, 10 m apart: supercritical flow enters at the
// steep slope's normal depth, the mild slope's normal depth holds the outlet, and the jump
// stands on the mild part where the sequent depth of the supercritical flow meets the
// subcritical profile.
Reach SteepToMild() {
  Reach reach;
  double bed = 100.0;
  for (int k = 0; k < 50; ++k) {
    const double S = k < 20 ? 0.01 : 0.0015;
    Table s{.n = 0.014, .S = S, .Q = 12.0, .x = 10.0 * k};
    for (int i = 0; i < 9; ++i) {
      s.z.push_back(bed + 0.5 * i);
      s.t.push_back(4.0);
    }
    reach.sections.push_back(s);
    bed -= S * 10.0;
  }
  return reach;
}

double Sequent(double y1, double V1) {
  const double Fr = V1 / std::sqrt(g * y1);
  return y1 / 2.0 * (std::sqrt(1.0 + 8.0 * Fr * Fr) - 1.0);
}

TEST(StandardStepTest, MixedFlowPutsTheJumpWhereTheSequentDepthsOfARectangleMeet) {
  const Reach reach = SteepToMild();
  const ProfileState state = Prepare(reach);
  StandardStepInput input = InputFor(state, reach, FlowRegime::Mixed);
  input.upstream = {BoundaryKind::Normal, 0.0};
  input.downstream = {BoundaryKind::Normal, 0.0};
  const StandardStepResult mixed = StandardStep(input);
  ASSERT_EQ(mixed.status, StandardStepStatus::Ok);
  input.regime = FlowRegime::Subcritical;
  const StandardStepResult sub = StandardStep(input);
  input.regime = FlowRegime::Supercritical;
  const StandardStepResult super = StandardStep(input);
  ASSERT_EQ(sub.status, StandardStepStatus::Ok);
  ASSERT_EQ(super.status, StandardStepStatus::Ok);

  ASSERT_EQ(mixed.jumps.size(), 1u);
  const HydraulicJump jump = mixed.jumps[0];
  EXPECT_EQ(jump.downstream, jump.upstream + 1);
  EXPECT_GT(jump.upstream, 20);  // on the mild slope, below the break of slope at section 20
  const auto sequentAt = [&](int k) {
    return Sequent(super.sections[k].point.y, super.sections[k].point.V);
  };
  EXPECT_GT(sequentAt(jump.upstream), sub.sections[jump.upstream].point.y);
  EXPECT_LE(sequentAt(jump.downstream), sub.sections[jump.downstream].point.y);
  for (int k = 1; k <= 50; ++k) {
    const StandardStepResult& governing = k <= jump.upstream ? super : sub;
    EXPECT_DOUBLE_EQ(mixed.sections[k].point.y, governing.sections[k].point.y) << k;
  }
  EXPECT_EQ(mixed.sections[jump.upstream].regime, SectionRegime::Supercritical);
  EXPECT_EQ(mixed.sections[jump.downstream].regime, SectionRegime::Subcritical);
  // The subcritical profile alone cannot hold the steep part: it falls to critical depth there.
  EXPECT_EQ(sub.sections[10].regime, SectionRegime::CriticalNoRoot);
  ExpectClose(sub.sections[10].point.y, std::cbrt(9.0 / g), 1e-6);
}

TEST(StandardStepTest, MixedFlowOverAMildReachIsTheSubcriticalProfile) {
  const NaturalCase river = NaturalReaches()[0];
  const ProfileState state = Prepare(river.reach);
  StandardStepInput input = InputFor(state, river.reach, FlowRegime::Mixed);
  input.downstream = {BoundaryKind::Depth, river.downstreamDepth};
  input.upstream = {BoundaryKind::Normal, 0.0};
  const StandardStepResult mixed = StandardStep(input);
  input.regime = FlowRegime::Subcritical;
  const StandardStepResult sub = StandardStep(input);
  ASSERT_EQ(mixed.status, StandardStepStatus::Ok);
  EXPECT_TRUE(mixed.jumps.empty());
  for (int k = 1; k <= 10; ++k) {
    EXPECT_DOUBLE_EQ(mixed.sections[k].point.level, sub.sections[k].point.level) << k;
  }
}

TEST(StandardStepTest, CriticalAndNormalDepthsToFullPrecision) {
  const Reach reach = SteepToMild();
  const ProfileState state = Prepare(reach);
  const StepSection rectangle = MakeStepSection(state.sections[30], {}, 12.0);
  const CriticalDepthResult critical = CriticalDepthByEnergy(rectangle);
  ASSERT_TRUE(critical.found);
  ExpectClose(critical.yc, std::cbrt(9.0 / g), 1e-7);
  EXPECT_EQ(critical.minima, 1);
  const NormalDepthResult normal = NormalDepthByConveyance(rectangle);
  ASSERT_TRUE(normal.found);
  const double yn = normal.yn;
  ExpectClose(Conv(4.0 * yn, 4.0 + 2.0 * yn, 0.014) * std::sqrt(0.0015), 12.0, 1e-12);

  // A narrow channel 1 m deep beside a flood plain 60 m wide: the specific energy has one
  // minimum in the channel and another over the plain.
  natural::NaturalSection berm;
  berm.rowCount = 2;
  berm.slope = 0.001;
  berm.elevation[1] = 10.0;
  berm.elevation[2] = 11.0;
  berm.width[1] = 3.0;
  berm.width[2] = 3.0;
  ASSERT_EQ(natural::Qful(berm, 0.03), natural::Status::Ok);
  const CriticalDepthResult two = CriticalDepthByEnergy(MakeStepSection(berm, {60.0, 0.03}, 6.0));
  ASSERT_TRUE(two.found);
  EXPECT_EQ(two.minima, 2);
}

TEST(StandardStepTest, AReachThatCannotRunNamesItsSection) {
  struct Case {
    std::string name;
    std::function<void(ProfileState&, StandardStepInput&)> spoil;
    StandardStepStatus status;
    int station;
  };
  const std::vector<Case> cases = {
      {"no discharge", [](ProfileState& s, StandardStepInput&) { s.sectionDischarge[4] = 0.0; },
       StandardStepStatus::NoDischarge, 4},
      {"never prepared",
       [](ProfileState& s, StandardStepInput&) { s.sections[6].accepted = false; },
       StandardStepStatus::SectionNotPrepared, 6},
      {"abscissa not increasing",
       [](ProfileState&, StandardStepInput& i) { i.abscissa[3] = i.abscissa[2]; },
       StandardStepStatus::AbscissasNotIncreasing, 3},
      {"abscissa missing", [](ProfileState&, StandardStepInput& i) { i.abscissa[5].reset(); },
       StandardStepStatus::AbscissaMissing, 5},
      {"boundary below the bed",
       [](ProfileState&, StandardStepInput& i) {
         i.downstream = {BoundaryKind::Depth, -1.0};
       },
       StandardStepStatus::BoundaryNotUsable, 8},
      {"no sections", [](ProfileState& s, StandardStepInput&) { s.sectionCount = 0.0; },
       StandardStepStatus::SectionCountOutOfRange, 0},
  };
  const Reach reach = Prismatic(8, 100.0, 0.0005);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileState state = Prepare(reach);
    StandardStepInput input = InputFor(state, reach, FlowRegime::Subcritical);
    c.spoil(state, input);
    const StandardStepResult result = StandardStep(input);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.station, c.station);
  }
}

}  // namespace
}  // namespace orvandel::profile
