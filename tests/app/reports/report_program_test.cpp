// orvandel --report run as a script runs it, without a display: the PDF's text, read back by
// pdftotext, holds every input and result of the window exactly as the window shows them (here
// with a decimal comma) and the rows of its tables; the text page is followed by the plot page.
// A report that cannot be written says why and leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/numbers/number.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/profile_window/profile_workbook.h"
#include "ui/shared/report.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {
namespace {

namespace fs = std::filesystem;

using Outcome = store::CommandOutput;

Outcome Shell(const std::string& command) {
  return store::RunCommand(command + " 2>&1");
}

// Blanks and line breaks of any length read as one blank, as a reader of the page sees them.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

using Steps = std::vector<std::pair<std::string, std::string>>;  // {"type"|"click", "NAME[=TEXT]"}

// The program's report of the window after the steps, in a Spanish locale and no display.
Outcome ProgramReport(const fs::path& dataDir, const std::string& window, const Steps& steps,
                      const fs::path& pdf) {
  std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=es_ES.UTF-8 '" +
      std::string(ORVANDEL_PROGRAM) + "' --data-dir '" + dataDir.string() + "' --window " + window;
  for (const auto& [kind, step] : steps) command += " --" + kind + " '" + step + "'";
  return Shell(command + " --report '" + pdf.string() + "'");
}

// The same window driven in this process with a decimal comma, and its report.
Report Expected(const fs::path& dataDir, const std::string& name, const Steps& steps) {
  common::ScopedDecimalSeparator comma{','};
  std::unique_ptr<common::Form> window = CreateWindow(name, WindowOptions{dataDir});
  window->Load();
  for (const auto& [kind, step] : steps) {
    if (kind == "click") {
      window->Click(step);
    } else {
      const std::size_t equals = step.find('=');
      window->Find(step.substr(0, equals))->SetText(step.substr(equals + 1));
    }
  }
  return BuildReport(dynamic_cast<const WindowBase&>(*window));
}

void ExpectTheReportInThePdf(const Report& expected, const fs::path& pdf) {
  const Outcome info = Shell("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.out.find("Pages:           2"), std::string::npos) << info.out;
  const std::string text = Collapsed(Shell("pdftotext -raw -l 1 '" + pdf.string() + "' -").out);
  EXPECT_NE(text.find(Collapsed(expected.title)), std::string::npos);
  ASSERT_FALSE(expected.purpose.empty());
  EXPECT_NE(text.find(Collapsed(expected.purpose)), std::string::npos) << expected.purpose;
  for (const auto* entries : {&expected.inputs, &expected.results}) {
    for (const ReportEntry& entry : *entries) {
      const std::string line = Collapsed(entry.quantity + " " + entry.value + " " + entry.unit);
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
  }
  for (const std::string& message : expected.messages)
    EXPECT_NE(text.find(Collapsed(message)), std::string::npos) << message;
  for (const ReportTable& table : expected.tables) {
    for (const std::vector<std::string>& row : table.rows) {
      std::string line;
      for (const std::string& cell : row) line += (line.empty() ? "" : " ") + cell;
      EXPECT_NE(text.find(Collapsed(line)), std::string::npos) << line;
    }
  }
  ASSERT_TRUE(expected.plot.has_value());
  const std::string plotPage = Shell("pdftotext -raw -f 2 -l 2 '" + pdf.string() + "' -").out;
  EXPECT_NE(plotPage.find(expected.plot->title), std::string::npos) << plotPage;
}

TEST(ReportProgram, ThePrismaticExampleAsTheWindowShowsIt) {
  store::TempFolder program, here;
  const Steps steps = {{"click", "Command1"}, {"type", "Text1=0.015"}, {"type", "Text2=0.001"},
                       {"type", "Text3=2"},   {"type", "Text4=1.5"},   {"type", "Text5=1"},
                       {"type", "Text8=5"},   {"click", "Command4"}};
  const fs::path pdf = program.path() / "informe.pdf";
  const Outcome run = ProgramReport(program.path(), "Form1", steps, pdf);
  ASSERT_EQ(run.status, 0) << run.out;
  const Report expected = Expected(here.path(), "Form1", steps);
  ASSERT_FALSE(expected.results.empty());
  EXPECT_EQ(expected.results[0].value.find('.'), std::string::npos);  // shown with a comma
  ExpectTheReportInThePdf(expected, pdf);
}

// A reach of one section: its "(Y?)" arms the run at once, so one command line prepares and
// profiles it.
TEST(ReportProgram, AProfileReachWithItsTables) {
  store::TempFolder program, here;
  std::vector<ReachRow> rows = {RectangularSection(1, 1, 100.0, 0.0003)};
  SetAbscissas(rows, {0.0});
  WriteReachWorkbook(program.path(), rows);
  WriteReachWorkbook(here.path(), rows);
  const Steps steps = {{"click", "Command2"}, {"type", "Text98=1,3"}, {"click", "Command1"}};
  const fs::path pdf = program.path() / "tramo.pdf";
  const Outcome run = ProgramReport(program.path(), "Form2", steps, pdf);
  ASSERT_EQ(run.status, 0) << run.out;
  const Report expected = Expected(here.path(), "Form2", steps);
  ASSERT_EQ(expected.tables.size(), 2u);
  ASSERT_EQ(expected.tables[1].rows.size(), 1u);
  EXPECT_EQ(expected.tables[1].rows[0][2], "M2");
  ExpectTheReportInThePdf(expected, pdf);
}

// A new discharge typed after "(Y?)" leaves the depth of the old one on show: the report says
// so under its results, with the discharge then and now.
TEST(ReportProgram, ANaturalSectionsResultOfAnEarlierDischargeSaysSo) {
  store::TempFolder program;
  const Steps steps = {{"type", "Text51=60"}, {"click", "Command2"}, {"type", "Text51=80"}};
  const fs::path pdf = program.path() / "seccion.pdf";
  const Outcome run = ProgramReport(program.path(), "Form5", steps, pdf);
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string text = Collapsed(Shell("pdftotext -raw -l 1 '" + pdf.string() + "' -").out);
  const std::size_t results = text.find("Resultados de datos anteriores:");
  ASSERT_NE(results, std::string::npos) << text;
  EXPECT_NE(text.find("Caudal del cauce: 60 → 80 m³/s", results), std::string::npos) << text;
}

TEST(ReportProgram, AReportThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  store::TempFolder folder;
  const fs::path missing = folder.path() / "no-existe" / "informe.pdf";
  const Outcome run = ProgramReport(folder.path(), "Form1", {}, missing);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("orvandel: No se pudo guardar «" + missing.string() +
                         "»: la carpeta no existe."),
            std::string::npos)
      << run.out;
  EXPECT_FALSE(fs::exists(missing.parent_path()));
}

}  // namespace
}  // namespace orvandel::ui
