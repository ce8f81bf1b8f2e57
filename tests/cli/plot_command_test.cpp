// "plot FILE" and "rating FILE": the window's plot model and rating table written as CSV, and
// nothing written, with a message and status 2, before there is a result to write (nor by "dxf
// FILE", whose drawing tests/cli/dxf_command_test.cpp reads back); "export
// FILE": the window's tables as a spreadsheet reads them, with a period whatever the user's
// decimal separator, and a file that cannot be written stops the run with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.h"
#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "ui/form1/form1.h"
#include "ui/shared/windows.h"

namespace orvandel::cli {
namespace {

const std::string kTrapezoid =
    "click Command1\ntype Text1 0.015\ntype Text2 0.001\ntype Text3 2\ntype Text4 1.5\n"
    "type Text5 1\ntype Text6 20\ntype Text7 0.035\ntype Text8 8.5\nclick Command4\n";

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int RunForm1(const std::string& script, std::string& err) {
  ui::Form1 window;
  std::istringstream in(script);
  std::ostringstream out, errors;
  const int status = RunScript(window, in, out, errors);
  err = errors.str();
  return status;
}

TEST(PlotCommand, WritesTheSeriesInDrawingOrderAndTheRatingRowsByDepth) {
  common::ScopedDecimalSeparator comma{','};
  store::TempFolder folder;
  const std::filesystem::path plot = folder.path() / "plot.csv", rating = folder.path() / "q.csv";
  std::string err;
  ASSERT_EQ(
      RunForm1(kTrapezoid + "plot " + plot.string() + "\nrating " + rating.string() + "\n", err),
      exitOk)
      << err;
  const std::vector<std::string> rows = Lines(plot);
  ASSERT_EQ(rows.size(), 1U + 4 + 2 + 2 + 2 + 4);
  EXPECT_EQ(rows[0], "serie,x_m,y_m");
  EXPECT_EQ(rows[1], "seccion,-2.5,1");
  std::vector<std::string> order;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const std::string name = rows[k].substr(0, rows[k].find(','));
    if (order.empty() || order.back() != name) order.push_back(name);
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"seccion", "agua", "critica", "banca", "zona_inundable"}));
  const std::vector<std::string> table = Lines(rating);
  ASSERT_EQ(table.size(), 76U);
  EXPECT_EQ(table[0], "y_m,Q_m3s,A_m2,T_m,V_ms,Fr");
  EXPECT_EQ(table[50].substr(0, 15), "1,5.39026266,3.");
  EXPECT_EQ(table[2].substr(0, 6), "0.04,0");  // a depth of two steps, as the step makes it
  EXPECT_EQ(table[75].back(), ',');            // over the banks: no Froude number
}

TEST(PlotCommand, BeforeAnyResultWritesNoFileAndStopsTheRun) {
  store::TempFolder folder;
  const std::filesystem::path file = folder.path() / "plot.csv";
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"plot on a fresh window", "plot " + file.string() + "\n"},
      {"rating on a fresh window", "rating " + file.string() + "\n"},
      {"dxf on a fresh window", "dxf " + file.string() + "\n"},
      {"plot after a refused request",
       "click Command1\nclick Command4\nplot " + file.string() + "\n"},
      {"dxf after a refused request",
       "click Command1\nclick Command4\ndxf " + file.string() + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    EXPECT_EQ(RunForm1(c.script, err), exitUsage);
    EXPECT_NE(err.find("Form1 aún no ha mostrado un resultado"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  std::string err;
  const std::filesystem::path missing = folder.path() / "none" / "p.csv";
  EXPECT_EQ(RunForm1(kTrapezoid + "plot " + missing.string() + "\n", err), exitUsage);
  EXPECT_EQ(err, "orvandel-cli: línea 11: No se pudo guardar «" + missing.string() +
                     "»: la carpeta no existe.\n");
}

// A plot or rating table named like the window's own workbook would replace every row of it
// with a CSV file. (The refused line still keeps the row typed, so the workbook is saved.)
TEST(PlotCommand, NeverWritesOverTheWindowsWorkbook) {
  store::TempFolder folder;
  const std::unique_ptr<common::Form> window = ui::CreateWindow("Form5", {folder.path()});
  window->Load();
  ASSERT_FALSE(window->DataFiles().empty());
  const std::filesystem::path workbook = window->DataFiles().front().path;
  for (const char* command : {"plot", "rating", "dxf"}) {
    SCOPED_TRACE(command);
    std::istringstream script("type Text55 1.5\nclick Command1\n" + std::string(command) + " " +
                              workbook.string() + "\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunScript(*window, script, out, err), exitUsage);
    EXPECT_NE(err.str().find("es el libro de trabajo de la ventana"), std::string::npos)
        << err.str();
    std::ifstream after(workbook, std::ios::binary);
    std::string head(4, '\0');
    after.read(head.data(), 4);
    EXPECT_EQ(head, std::string("PK\x03\x04", 4)) << "the workbook is no longer a package";
  }
}

// Nor over the other windows' workbooks in the same data folder (seeded as the window loads):
// the reach sheets and the scour sheet hold their rows just as well.
TEST(PlotCommand, NeverWritesOverAnotherWindowsWorkbook) {
  store::TempFolder folder;
  const std::unique_ptr<common::Form> window = ui::CreateWindow("Form5", {folder.path()});
  window->Load();
  for (const char* workbook : {"Programas/Datos/Rios.xlsx", "Quenvaro/Quenvaro.xlsx"}) {
    const std::filesystem::path file = folder.path() / workbook;
    ASSERT_TRUE(std::filesystem::exists(file)) << workbook;
    for (const char* command : {"plot", "dxf", "export"}) {
      SCOPED_TRACE(std::string(command) + " " + workbook);
      std::istringstream script("type Text55 1.5\nclick Command1\n" + std::string(command) + " " +
                                file.string() + "\n");
      std::ostringstream out, err;
      EXPECT_EQ(RunScript(*window, script, out, err), exitUsage);
      EXPECT_NE(err.str().find("es el libro de trabajo de otra ventana del programa"),
                std::string::npos)
          << err.str();
      std::ifstream after(file, std::ios::binary);
      std::string head(4, '\0');
      after.read(head.data(), 4);
      EXPECT_EQ(head, std::string("PK\x03\x04", 4)) << "the workbook is no longer a package";
    }
  }
}

TEST(ExportCommand, WritesTheRatingTableWithAPeriodUnderACommaSeparator) {
  common::ScopedDecimalSeparator comma{','};
  store::TempFolder folder;
  const std::filesystem::path file = folder.path() / "curva.csv";
  std::string err;
  ASSERT_EQ(RunForm1(kTrapezoid + "export " + file.string() + "\n", err), exitOk) << err;
  std::ifstream in(file);
  std::string header, first;
  std::getline(in, header);
  std::getline(in, first);
  EXPECT_EQ(header.substr(0, 16), "Profundidad (m),");
  EXPECT_EQ(first.find(';'), std::string::npos);
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 5);
}

TEST(ExportCommand, AFileThatCannotBeWrittenIsARefusedLine) {
  store::TempFolder folder;
  const std::filesystem::path file = folder.path() / "no-existe" / "t.csv";
  const struct {
    const char* name;
    std::string script;
    std::string error;
  } cases[] = {
      {"folder that does not exist", kTrapezoid + "export " + file.string() + "\n",
       "orvandel-cli: línea 11: No se pudo guardar «" + file.string() +
           "»: la carpeta no existe.\n"},
      {"no file named", kTrapezoid + "export\n",
       "orvandel-cli: línea 11: export necesita un archivo\n"},
      {"no table yet", "export " + (folder.path() / "t.csv").string() + "\n",
       "orvandel-cli: línea 1: La ventana no tiene ninguna tabla que exportar.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    EXPECT_EQ(RunForm1(c.script, err), exitUsage);
    EXPECT_EQ(err, c.error);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace orvandel::cli
