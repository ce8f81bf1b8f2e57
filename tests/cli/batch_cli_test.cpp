// The driver's "batch": a CSV of every row and, with --guardar, the rows kept; the lines it
// refuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form5/natural_channel_workbook.h"

namespace orvandel::ui {
namespace {

TEST(BatchDriver, WritesEveryRowAndKeepsTheirResults) {
  store::TempFolder folder;
  SheetRow refused = ExampleSection(2);
  refused["Rugosidad"] = Cell::Number(-0.03);
  SheetRow row = ExampleSection();
  row["Caudal"] = Cell::Number(2);
  WriteNaturalChannelWorkbook(folder.path(), {row, refused});
  const std::string csv = (folder.path() / "filas.csv").string();
  const DriverRun run =
      RunDriver(folder.path(), "Form5", "batch command2 " + csv + " --guardar\ndump\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0], "aviso: batch: 1 de 2 filas rechazadas (columna «mensaje»)");
  const std::string lines = store::ReadWhole(csv);
  EXPECT_TRUE(lines.starts_with("fila,")) << lines;
  EXPECT_NE(lines.find("\n2,"), std::string::npos);
  // The first row's normal depth kept, the refused row's not.
  EXPECT_NE(SavedCell(folder.path(), 0, "Profundidad"), Cell{});
  EXPECT_EQ(SavedCell(folder.path(), 1, "Profundidad"), Cell{});
}

TEST(BatchDriver, RefusesAButtonWithoutARequestAWindowWithoutRowsAndAMissingFile) {
  struct Refusal {
    const char* window;
    const char* line;
    const char* said;
  };
  for (const Refusal& refusal :
       {Refusal{"Form5", "batch Command3 x.csv", "no tiene un cálculo que correr en cada fila"},
        Refusal{"Form5", "batch Command2", "uso: batch"},
        Refusal{"Form5", "batch Command9 x.csv", "no hay botón «Command9»"},
        Refusal{"Form1", "batch Command4 x.csv", "Form1 no muestra filas de un libro"}}) {
    SCOPED_TRACE(refusal.line);
    store::TempFolder folder;
    WriteNaturalChannelWorkbook(folder.path(), {ExampleSection()});
    const DriverRun run =
        RunDriver(folder.path(), refusal.window, std::string(refusal.line) + "\n");
    EXPECT_EQ(run.status, 2);
    ASSERT_FALSE(run.dumps.empty());
    EXPECT_NE(run.dumps.back().find(refusal.said), std::string::npos) << run.dumps.back();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.csv"));
  }
}

}  // namespace
}  // namespace orvandel::ui
