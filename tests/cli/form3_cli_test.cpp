// The scour-and-profile window driven by the orvandel-cli program on a reach of its own data
// folder: the two phases of the window as the buttons show them, and the rows it saves.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form3/scour_reach_workbook.h"

namespace orvandel::ui {
namespace {

class Form3Driver : public ::testing::Test {
 protected:
  // Three mild sections 500 m apart, the last downstream.
  void SetUp() override {
    WriteScourWorkbook(folder.path(), {TrapezoidSection(1, 3, 0, 101.0, mildSlope),
                                       TrapezoidSection(2, 3, 500, 100.75, mildSlope),
                                       TrapezoidSection(3, 3, 1000, 100.5, mildSlope)});
  }
  DriverRun Drive(const std::string& script) { return RunDriver(folder.path(), "Form3", script); }
  Cell Saved(int record, const std::string& column) const {
    return SavedScourCell(folder.path(), record, column);
  }

  store::TempFolder folder;
};

TEST_F(Form3Driver, SectionsInOrderArmTheProfileWhichIsSavedWithTheRowCurrentAtItsRun) {
  const DriverRun run = Drive(
      "click Command2\ndump\n"
      "click Command1\ndump\n"
      "move next\nclick Command2\ndump\n"
      "move next\nclick Command2\ndump\n"
      "click Command1\ndump\n"
      "type Text121 2\ntype Text122 10\nclick Command1\ndump\n"
      "move previous\ndump\n"
      "click Command3\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps.size(), 7u);
  ExpectShows(run.dumps[0], {{"Command2", "(Y?)"},
                             {"Command1", ""},
                             {"Text55", "1.66"},
                             {"Text61", "0.77"},
                             {"Picture1", "C:\\\\programas\\\\figuras\\\\Cauces1.wmf"}});
  // "Perfiles" is inert until the last section is computed.
  ExpectShows(run.dumps[1],
              {{"Picture1", "C:\\\\programas\\\\figuras\\\\Cauces1.wmf"}, {"Label5", ""}});
  ExpectShows(run.dumps[2], {{"Command2", "(Y?)"}, {"Command1", ""}});
  ExpectShows(run.dumps[3], {{"Command2", ""}, {"Command1", "Perfiles"}});
  ExpectShows(run.dumps[4], {{"Label5", "Incluya Y final"},
                             {"Picture1", "C:\\\\Quenvaro\\\\Perfiles.wmf"},
                             {"Text44", ""},
                             {"Text78", ""}});
  // Nothing clears the profile's message label: the reminder stays beside the table.
  ExpectShows(run.dumps[5], {{"Label5", "Incluya Y final"},
                             {"Text44", "0"},
                             {"Text48", "1000"},
                             {"Text78", "102.50"},
                             {"Text93", "0.75"},
                             {"Text108", "-0.52"}});
  // The row moved to shows its own cells, not the table computed on the row before.
  ExpectShows(run.dumps[6], {{"Text40", "2"}, {"Text78", ""}, {"Text55", "1.66"}});

  // Each section's results went to its own row; the table to the row current at "Perfiles".
  for (int record = 0; record < 3; ++record) {
    SCOPED_TRACE(record);
    EXPECT_EQ(Saved(record, "Profundidad"), Cell::Number(1.66));
    EXPECT_EQ(Saved(record, "Ycritica"), Cell::Number(0.77));
    EXPECT_EQ(Saved(record, "Za3"), record == 2 ? Cell::Number(102.5) : Cell{});
  }
  EXPECT_EQ(Saved(2, "Ys3"), Cell::Number(-0.52));
  EXPECT_EQ(Saved(2, "V3"), Cell::Number(0.75));
}

TEST_F(Form3Driver, TheLastSectionFirstEndsTheSectionPhaseAndTheRunAsksForTheOthers) {
  const DriverRun run = Drive(
      "move last\nclick Command2\ndump\n"
      "move first\nclick Command2\ndump\n"
      "type Text121 2\nclick Command1\ndump\n"
      "click Command3\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps.size(), 3u);
  ExpectShows(run.dumps[0], {{"Command2", ""}, {"Command1", "Perfiles"}});
  // Later presses only read their section and show its bank-full figures.
  ExpectShows(run.dumps[1], {{"Text43", "104.00"}, {"Text55", ""}, {"Text61", ""}});
  ExpectShows(run.dumps[2],
              {{"Label5",
                "La sección 2 no tiene flujo calculado. Cierre y abra la ventana, y oprima (Y?) "
                "en cada sección, de la primera a la última"},
               {"Text78", ""},
               {"Text46", ""}});
  // "Salir" kept the row on screen: its bank-full figures, and no depth it never computed.
  EXPECT_EQ(Saved(0, "Zdesborde"), Cell::Number(104));
  EXPECT_EQ(Saved(0, "Profundidad"), Cell{});
}

TEST_F(Form3Driver, AnOverflowingOrDrySectionDoesNotEndTheSectionPhase) {
  const DriverRun run = Drive(
      "move last\ntype Text51 100\nclick Command2\ndump\n"
      "type Text51 \nclick Command2\ndump\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  ExpectShows(run.dumps[0], {{"Label26", "HAY DESBORDAMIENTO"},
                             {"Picture1", "C:\\\\programas\\\\figuras\\\\Cauces.wmf"},
                             {"Command2", "(Y?)"},
                             {"Command1", ""},
                             {"Text63", "***"}});
  ExpectShows(run.dumps[1], {{"Label26", "Sistema métrico"}, {"Command1", ""}});
}

}  // namespace
}  // namespace orvandel::ui
