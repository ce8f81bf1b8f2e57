#include "core/natural/section_input.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/core/natural/natural_fixture.h"

namespace orvandel::natural {
namespace {

using testing::Entries;
using testing::ExampleEntries;

TEST(SectionSlot, RoundsHalvesToEvenAndRefusesNumbersWithoutASlot) {
  struct Case {
    std::string name;
    double typed;
    Status status;
    int slot;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"first slot", 0.0, Status::Ok, 0},
      {"last slot", 50.0, Status::Ok, 50},
      {"nearest below", 3.4, Status::Ok, 3},
      {"nearest above", 3.6, Status::Ok, 4},
      {"half to even down", 2.5, Status::Ok, 2},
      {"half to even up", 3.5, Status::Ok, 4},
      {"half below zero rounds to zero", -0.5, Status::Ok, 0},
      {"half above fifty rounds to fifty", 50.5, Status::Ok, 50},
      {"negative", -0.6, Status::SectionNumberOutOfRange, 0},
      {"past the last slot", 50.6, Status::SectionNumberOutOfRange, 0},
      {"far past", 1e12, Status::SectionNumberOutOfRange, 0},
      {"not a number", nan, Status::SectionNumberOutOfRange, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SectionSlotResult result = SectionSlot(c.typed);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.slot, c.slot);
  }
}

TEST(CountRows, FirstBlankElevationFromRowTwoEndsTheTable) {
  RowTable elevation{};
  for (int k = 1; k <= maxRows; ++k) elevation[k] = 10.0 + k;
  EXPECT_EQ(CountRows(elevation), 15);

  RowTable gap = elevation;
  gap[6] = 0.0;  // rows 7 to 10 stay filled and are hidden
  for (int k = 11; k <= maxRows; ++k) gap[k] = 0.0;
  EXPECT_EQ(CountRows(gap), 5);

  RowTable bedAtZero = elevation;
  bedAtZero[1] = 0.0;  // the bed is never tested
  EXPECT_EQ(CountRows(bedAtZero), 15);

  RowTable bedOnly{};
  bedOnly[1] = 100.0;
  EXPECT_EQ(CountRows(bedOnly), 1);
}

TEST(LoadSection, ChecksRunInReadingOrderAndReportTheFirstProblem) {
  struct Case {
    std::string name;
    SectionEntries entries;
    Status status;
  };
  const auto example = [](auto&& change) {
    SectionEntries entries = ExampleEntries();
    change(entries);
    return entries;
  };
  const Case cases[] = {
      {"accepted", ExampleEntries(), Status::Ok},
      {"no width at row 2, roughness and slope missing too", example([](SectionEntries& e) {
         e.width[2] = 0.0;
         e.roughness = 0.0;
         e.slope = 0.0;
       }),
       Status::SectionNotDefined},
      {"roughness missing, slope missing too", example([](SectionEntries& e) {
         e.roughness = 0.0;
         e.slope = 0.0;
       }),
       Status::MissingRoughness},
      {"negative roughness", example([](SectionEntries& e) { e.roughness = -0.03; }),
       Status::NegativeRoughness},
      {"slope missing", example([](SectionEntries& e) { e.slope = 0.0; }), Status::MissingSlope},
      {"negative slope", example([](SectionEntries& e) { e.slope = -0.001; }),
       Status::NegativeSlope},
      {"equal elevations", Entries({{100.0, 0.0}, {101.0, 4.0}, {101.0, 8.0}}, 0.03, 0.001),
       Status::ElevationsNotRising},
      {"falling elevations", Entries({{100.0, 0.0}, {101.0, 4.0}, {100.5, 8.0}}, 0.03, 0.001),
       Status::ElevationsNotRising},
      {"narrowing width", Entries({{100.0, 0.0}, {101.0, 4.0}, {102.0, 3.9}}, 0.03, 0.001),
       Status::WidthsNarrowing},
      {"negative bed width", Entries({{100.0, -2.0}, {101.0, 4.0}}, 0.03, 0.001),
       Status::NegativeWidth},
      {"vertical walls", Entries({{100.0, 4.0}, {101.0, 4.0}, {102.0, 8.0}}, 0.03, 0.001),
       Status::Ok},
      {"bed at elevation zero", Entries({{0.0, 2.0}, {1.0, 4.0}}, 0.03, 0.001), Status::Ok},
      {"single bed row", Entries({{100.0, 3.0}, {0.0, 4.0}}, 0.03, 0.001), Status::Ok},
      {"height beyond the range of a double", Entries({{-1e308, 0.0}, {1e308, 4.0}}, 0.03, 0.001),
       Status::OutOfNumberRange},
      {"widths whose discharge overflows",
       Entries({{100.0, 0.0}, {101.0, 1e300}, {102.0, 1.5e300}}, 0.03, 0.001),
       Status::OutOfNumberRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NaturalSection section;
    double roughness = 0.0;
    EXPECT_EQ(LoadSection(c.entries, section, roughness), c.status);
    EXPECT_EQ(section.accepted, c.status == Status::Ok);
  }
}

TEST(LoadSection, KeepsWhatWasReadBeforeARefusal) {
  NaturalSection section;
  double roughness = 0.5;

  SectionEntries noWidth = ExampleEntries();
  noWidth.width[2] = 0.0;
  EXPECT_EQ(LoadSection(noWidth, section, roughness), Status::SectionNotDefined);
  EXPECT_EQ(section.elevation[2], 101.0);
  EXPECT_EQ(roughness, 0.5) << "roughness is read after the row-2 check";
  EXPECT_EQ(section.elevation[3], 0.0) << "rows 3 to 15 are read last";

  SectionEntries noSlope = ExampleEntries();
  noSlope.roughness = 0.04;
  noSlope.slope = 0.0;
  EXPECT_EQ(LoadSection(noSlope, section, roughness), Status::MissingSlope);
  EXPECT_EQ(roughness, 0.04);
  EXPECT_EQ(section.elevation[3], 0.0);
}

TEST(LoadSection, RejectedRebuildKeepsTheEarlierBankfullFigures) {
  NaturalSection section = testing::ExampleSection();
  double roughness = 0.0;
  const SectionEntries narrowing = Entries({{50.0, 0.0}, {53.0, 10.0}, {54.0, 9.0}}, 0.03, 0.001);
  EXPECT_EQ(LoadSection(narrowing, section, roughness), Status::WidthsNarrowing);
  EXPECT_FALSE(section.accepted);
  EXPECT_EQ(section.bankfullElevation, 102.0);
  EXPECT_EQ(section.bankfullWidth, 8.0);
  EXPECT_EQ(section.bankfullHeight, 2.0);
  EXPECT_EQ(section.bedElevation, 100.0);
}

}  // namespace
}  // namespace orvandel::natural
