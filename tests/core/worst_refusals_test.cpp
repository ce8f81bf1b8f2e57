// Every depth march ends at its pass cap in a fraction of a second, and the caps sit beyond the
// deepest water a march can be asked about, so physical data never meet them.
#include "worst_refusals.h"

#include <gtest/gtest.h>

#include <ctime>

namespace orvandel::core_testing {
namespace {

// Processor time of the calling thread, s: what the march costs, whatever else the machine runs.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The benchmark of the optimised build puts the slowest of them near 22 ms; a window must answer
// within 0.1 s. A build without optimisation or under the sanitizers runs the same arithmetic
// several times slower, and is allowed ten times as long.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
constexpr double answerTime_s = 0.1;
#else
constexpr double answerTime_s = 1.0;
#endif

TEST(WorstRefusals, EveryMarchEndsAtItsCapWithinATenthOfASecond) {
  for (const WorstRefusal& refusal : WorstRefusals()) {
    SCOPED_TRACE(refusal.name);
    const double start = ThreadSeconds();
    EXPECT_TRUE(refusal.run());
    EXPECT_LT(ThreadSeconds() - start, answerTime_s);
  }
}

// Water nearly 300 m deep, in one layer of the table or above the banks, still gets its answer.
TEST(WorstRefusals, DeepestWaterBelowTheCapsIsStillAnswered) {
  const natural::NaturalSection canyon = TwoRowSection(290.0, 5.0, 45.0, 0.0005);
  const natural::DepthForDischargeResult inBank =
      natural::DepthForDischarge(canyon, canyon.bankfullCapacity);
  ASSERT_EQ(inBank.status, natural::Status::Ok);
  EXPECT_NEAR(inBank.y, 290.0, 0.002);

  // Over the banks the main channel keeps its bank-full perimeter: only a slope near flat keeps
  // so deep a flood subcritical, with its critical depths below it.
  const natural::NaturalSection vee = VeeSection(1e-7);
  const natural::FloodPlain plain{20.0, 0.05};
  const natural::OverflowResult flood =
      natural::OverflowForDischarge(vee, plain, natural::CompositeSectionAt(vee, plain, 290.0).Q);
  ASSERT_EQ(flood.status, natural::Status::Ok);
  EXPECT_NEAR(flood.overflowHeight, 290.0, 0.003);

  const prismatic::FloodPlain strip = ExampleFloodPlain(0.001);
  const prismatic::OverbankResult overbank =
      prismatic::Qdesbord(strip, prismatic::Qdesbord2(strip, 290.0).compositeDischarge);
  ASSERT_EQ(overbank.status, prismatic::Status::Ok);
  EXPECT_NEAR(overbank.flow.overDepth, 290.0, 0.003);

  const prismatic::Pipe tunnel{90.0, 0.013, 0.001};
  const prismatic::FullPipe full = prismatic::Maximo(tunnel);
  const prismatic::DepthSearch pipeDepth =
      prismatic::Circular(tunnel, full, 0.4 * full.fullDischarge);
  ASSERT_EQ(pipeDepth.status, prismatic::Status::Ok);
  const prismatic::CriticalMarch pipeCritical = prismatic::Criticac(
      tunnel, full.fullDischarge, 0.4 * full.fullDischarge, pipeDepth.workingDepth,
      prismatic::PipeFroude(0.4 * full.fullDischarge, pipeDepth.section));
  EXPECT_EQ(pipeCritical.status, prismatic::Status::Ok);

  profile::ProfileState state;
  EndlessReach(state, TwoRowSection(300.0, 5.0, 905.0, 0.0005, 0.025), 290.0);
  ASSERT_EQ(profile::Perfilm1(state, profile::VelocityRecording::Record), profile::Status::Ok);
  EXPECT_EQ(state.profileDepth[1], 1.655);
}

}  // namespace
}  // namespace orvandel::core_testing
