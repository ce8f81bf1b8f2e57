// Workbooks saved by orvandel-cli runs as other programs and other runs meet them: texts any
// reader accepts, something that is not a file in the workbook's place, and two runs saving
// rows of one workbook at the same time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form5/natural_channel_workbook.h"

namespace orvandel::ui {
namespace {

class WorkbookDriver : public ::testing::Test {
 protected:
  store::TempFolder folder;
};

TEST_F(WorkbookDriver, TextsTypedIntoBoxesAreSavedSoOtherProgramsOpenTheWorkbook) {
  WriteNaturalChannelWorkbook(folder.path(), {ExampleSection(1)});
  const DriverRun run =
      RunDriver(folder.path(), "Form5", "type Text33 \xff\ntype Text34 \xEF\xBF\xBE\nclose\n");
  EXPECT_EQ(run.status, 0);
  const store::IndependentReading others = store::ReadIndependently(folder.path() / "rios.xlsx");
  EXPECT_EQ(others.status, 0) << others.out;
  EXPECT_EQ(SavedCell(folder.path(), 0, "ancho zi"), Cell::Text("\xEF\xBF\xBD"));
  EXPECT_EQ(SavedCell(folder.path(), 0, "rugosidad zi"), Cell::Text("\xEF\xBF\xBE"));
}

// A named pipe in place of the workbook would hold a window that opens it forever; the run
// says what it is, in Spanish, and goes on without a row (an alarm ends the test if it waits).
TEST_F(WorkbookDriver, ANamedPipeInPlaceOfTheWorkbookIsRefusedAtOnce) {
  const std::filesystem::path workbook = folder.path() / "rios.xlsx";
  ASSERT_EQ(::mkfifo(workbook.c_str(), 0644), 0);
  ::alarm(60);
  const DriverRun run = RunDriver(folder.path(), "Form5", "dump\n");
  ::alarm(0);
  ASSERT_FALSE(run.dumps.empty());
  EXPECT_EQ(run.dumps.front(), "orvandel-cli: No se pudo leer el libro \"" + workbook.string() +
                                   "\": es una tubería con nombre (FIFO), no un archivo.");
  // Without a row nothing the window showed could be kept: the run does not end as if it had.
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.dumps.back(),
            "orvandel-cli: la ventana no tenía ninguna fila del libro: lo escrito no se guardó");
}

// Two runs at once, each saving its own row of one workbook 300 times: both last values are in
// the file, however their saves interleave.
TEST_F(WorkbookDriver, TwoRunsSavingDifferentRowsKeepBothLastValues) {
  WriteNaturalChannelWorkbook(folder.path(), {ExampleSection(1), ExampleSection(2)});
  constexpr int saves = 300;
  std::string first;
  std::string second = "move next\n";
  for (int i = 1; i <= saves; ++i) {
    first += "type Text33 " + std::to_string(i) + "\nmove next\nmove previous\n";
    second += "type Text33 " + std::to_string(i) + "\nmove previous\nmove next\n";
  }
  DriverRun runs[2];
  std::thread other([&] { runs[1] = RunDriver(folder.path(), "Form5", second, "second.txt"); });
  runs[0] = RunDriver(folder.path(), "Form5", first, "first.txt");
  other.join();
  for (const DriverRun& run : runs) {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.dumps, std::vector<std::string>{});
  }
  EXPECT_EQ(SavedCell(folder.path(), 0, "ancho zi"), Cell::Number(saves));
  EXPECT_EQ(SavedCell(folder.path(), 1, "ancho zi"), Cell::Number(saves));
}

}  // namespace
}  // namespace orvandel::ui
