// A window's tables exported as CSV: read back, they hold the boxes' texts with a period for a
// decimal point, the same file whatever the user's decimal separator; a file that cannot be
// written is refused with a Spanish message and leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/file_safety/atomic_file.h"
#include "tests/ui/shared/report_fixture.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/report_texts.h"
#include "ui/shared/table_export.h"

namespace orvandel::ui {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string WithPeriod(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

using TableExportTest = ReportFixture;

TEST_F(TableExportTest, TheProfileTablesReadBackAsTheBoxesWithAPeriod) {
  ProfileReach(',', folder.path());
  const fs::path file = folder.path() / "tramo.csv";
  ASSERT_EQ(ExportTables(Base(), file), "");
  const std::vector<std::string> lines = Lines(ReadWhole(file));
  ASSERT_EQ(lines.size(), 1u + 4 + 1 + 1 + 3);
  EXPECT_EQ(lines[0], "Fila,Cota Zi (m),Ancho Ti (m)");
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(lines[k], std::to_string(k) + "," +
                            WithPeriod(Text("Text" + std::to_string(2 * k - 1))) + "," +
                            WithPeriod(Text("Text" + std::to_string(2 * k))));
  }
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6],
            "Sección,Abscisa (m),Tipo de perfil aguas arriba,Cota del agua (m),"
            "Velocidad media (m/s)");
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const std::string shown = Text("Text" + std::to_string(62 + i));
    ASSERT_NE(shown.find(','), std::string::npos);  // the window shows a decimal comma
    EXPECT_EQ(lines[6 + i],
              std::to_string(i) + "," + WithPeriod(Text("Text" + std::to_string(29 + 2 * i))) +
                  "," + Text("Text" + std::to_string(30 + 2 * i)) + "," + WithPeriod(shown) + "," +
                  WithPeriod(Text("Text" + std::to_string(77 + i))));
  }
  EXPECT_EQ(lines[8].substr(0, 8), "2,150.5,");
}

TEST_F(TableExportTest, ACommaSeparatorDoesNotChangeTheFile) {
  std::string files[2];
  const char separators[2] = {'.', ','};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(separators[k]);
    store::TempFolder own;
    ProfileReach(separators[k], own.path());
    ASSERT_EQ(ExportTables(Base(), own.path() / "t.csv"), "");
    files[k] = ReadWhole(own.path() / "t.csv");
    window.reset();
  }
  EXPECT_EQ(files[0], files[1]);
}

TEST_F(TableExportTest, TheRatingTableFollowsWithItsUnitsAndEveryDepth) {
  TrapezoidExample(',');
  const fs::path file = folder.path() / "curva.csv";
  ASSERT_EQ(ExportTables(Base(), file), "");
  const std::vector<std::string> lines = Lines(ReadWhole(file));
  const std::optional<RatingTable> rating = dynamic_cast<const PlotSource&>(*window).Rating();
  ASSERT_TRUE(rating.has_value());
  ASSERT_EQ(lines.size(), 1 + rating->rows.size());
  EXPECT_EQ(lines[0],
            "Profundidad (m),Caudal (m³/s),Área (m²),Ancho superficial (m),Velocidad (m/s),Froude");
  const RatingRow& last = rating->rows.back();
  EXPECT_EQ(lines.back().substr(0, lines.back().find(',', lines.back().find(',') + 1)),
            RatingNumber(last.y) + "," + RatingNumber(last.Q));
}

// Exporting over the window's own workbook, by any spelling of its name, would lose every row.
TEST_F(TableExportTest, TheWindowsWorkbookIsNeverReplacedByAnExport) {
  ProfileReach('.', folder.path());
  const fs::path workbook = Base().DataFiles().front().path;
  const std::string before = ReadWhole(workbook);
  const fs::path spelled = workbook.parent_path() / "." / workbook.filename();
  EXPECT_EQ(ExportTables(Base(), spelled), std::string(report_texts::kNotWritten) + " «" +
                                               spelled.string() +
                                               "»: " + std::string(report_texts::kOwnWorkbook));
  EXPECT_EQ(ReadWhole(workbook), before);
}

TEST_F(TableExportTest, AWindowWithoutTablesWritesNothing) {
  Load("Form1");
  const fs::path file = folder.path() / "nada.csv";
  EXPECT_EQ(ExportTables(Base(), file), report_texts::kNoTables);
  EXPECT_FALSE(fs::exists(file));
}

// Texts typed into the boxes of a table reach a spreadsheet as the same texts: quoted where they
// hold the separator, a quote or a line break, and never evaluated as a formula.
TEST(TablesCsv, EveryCellReadsBackAsItsTextAndNoneAsAFormula) {
  common::ScopedDecimalSeparator comma{','};
  const struct {
    const char* name;
    std::string shown;
    std::string written;
  } cases[] = {
      {"number with a decimal comma", "100,45", "100.45"},
      {"negative number", "-1,25", "-1.25"},
      {"negative number typed with a period", "-0.5", "-0.5"},
      {"signed number with an exponent", "+1,5E+15", "+1.5E+15"},
      {"no Froude number", "***", "***"},
      {"profile type", "M1", "M1"},
      {"text with a comma and a quote", "a,b \"q\"", "\"a,b \"\"q\"\"\""},
      {"line feed", "a\nb", "\"a\nb\""},
      {"carriage return", "a\rb", "\"a\rb\""},
      {"formula", "=1+1", "'=1+1"},
      {"command through a plus", "+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
      {"sum after a minus", "-2+3", "'-2+3"},
      {"function after an at", "@SUM(A1)", "'@SUM(A1)"},
      {"formula after a tab", "\t=1+1", "'\t=1+1"},
      {"formula with a comma", "=SUMA(1,2)", "\"'=SUMA(1,2)\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Report report;
    report.tables.push_back({"Tabla", {{"Fila", ""}, {"Cota Zi", "m"}}, {{"1", c.shown}}});
    EXPECT_EQ(TablesCsv(report), "Fila,Cota Zi (m)\n1," + c.written + "\n");
  }
}

// A spreadsheet's CSV import skips blanks, control and invisible characters in front of a cell,
// so a formula behind them is still a formula: every export puts it behind an apostrophe too.
// A number behind them stays a number, and a plain text is written as it stands.
TEST(TablesCsv, AFormulaBehindInvisibleCharactersIsNeverEvaluated) {
  const struct {
    const char* name;
    std::string prefix;
  } prefixes[] = {
      {"NUL", std::string(1, '\0')},
      {"start of heading", "\x01"},
      {"escape", "\x1b"},
      {"unit separator", "\x1f"},
      {"line feed", "\n"},
      {"DEL", "\x7f"},
      {"no-break space", "\xc2\xa0"},
      {"C1 control", "\xc2\x85"},
      {"zero-width space", "\xe2\x80\x8b"},
      {"word joiner", "\xe2\x81\xa0"},
      {"byte-order mark", "\xef\xbb\xbf"},
      {"leading blanks", "   "},
      {"blank, no-break space and mark together", " \xc2\xa0\xef\xbb\xbf\x01"},
  };
  for (const auto& p : prefixes) {
    for (const std::string formula : {"=1+1", "+cmd|' /C calc'!A0", "-2+3", "@SUM(A1)"}) {
      SCOPED_TRACE(std::string(p.name) + " before " + formula);
      const std::string text = p.prefix + formula;
      Report report;
      report.tables.push_back({"Tabla", {{"Fila", ""}, {"Tipo", ""}}, {{"1", text}}});
      const std::string csv = TablesCsv(report);
      const std::string cell = csv.substr(csv.find("\n1,") + 3);
      EXPECT_EQ(cell.substr(0, cell.front() == '"' ? 2 : 1), cell.front() == '"' ? "\"'" : "'");
      PlotModel plot;
      plot.series.push_back({text, "", SeriesRole::Ground, {{1.0, 2.0}}});
      const std::string rows = PlotCsv(plot).substr(std::string("serie,x_m,y_m\n").size());
      EXPECT_EQ(rows.substr(0, rows.front() == '"' ? 2 : 1), rows.front() == '"' ? "\"'" : "'");
    }
    SCOPED_TRACE(p.name);
    for (const std::string kept : {"-2.5", "+1.5E+15", "M1"}) {
      const std::string text = p.prefix + kept;
      Report report;
      report.tables.push_back({"Tabla", {{"Fila", ""}, {"Tipo", ""}}, {{"1", text}}});
      const std::string csv = TablesCsv(report);
      EXPECT_EQ(csv.find('\''), std::string::npos) << kept;
    }
  }
}

// Where the file cannot go: the message names the file and the cause, no temporary file is
// left beside it and a file that was there is kept as it was.
TEST(SaveExport, AFileThatCannotBeWrittenIsRefusedAndNothingIsLeft) {
  store::TempFolder folder;
  const fs::path readOnly = folder.path() / "solo-lectura";
  fs::create_directory(readOnly);
  ::chmod(readOnly.c_str(), 0555);
  // The permission bits do not bind a superuser; a system folder nobody may create files in
  // stands in for the read-only folder there.
  const fs::path lockedFolder = ::geteuid() == 0 ? fs::path("/sys") : readOnly;
  const fs::path keptFile = folder.path() / "guardado.csv";
  std::ofstream(keptFile) << "the engineer's own";
  ::chmod(keptFile.c_str(), 0444);
  const struct {
    const char* name;
    fs::path path;
    std::string_view reason;
  } cases[] = {
      {"folder that does not exist", folder.path() / "no-existe" / "t.csv",
       report_texts::kMissingFolder},
      {"read-only folder", lockedFolder / "t.csv", report_texts::kReadOnly},
      {"read-only file", keptFile, report_texts::kReadOnly},
      {"a folder as the file", readOnly, report_texts::kIsFolder},
      {"name too long", folder.path() / (std::string(300, 'a') + ".csv"),
       report_texts::kNameTooLong},
      {"a file as a folder", keptFile / "t.csv", report_texts::kNotAFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SaveExport(c.path, "Fila\n1\n"), std::string(report_texts::kNotWritten) + " «" +
                                                   c.path.string() + "»: " + std::string(c.reason));
  }
  EXPECT_FALSE(fs::exists(lockedFolder / "t.csv"));
  EXPECT_TRUE(fs::is_empty(readOnly));
  EXPECT_EQ(ReadWhole(keptFile), "the engineer's own");
  std::vector<fs::path> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
    left.push_back(entry.path().filename());
  EXPECT_EQ(left.size(), 2u);
}

TEST(SaveExport, ReplacesAFileThatIsThereWhole) {
  store::TempFolder folder;
  const fs::path file = folder.path() / "t.csv";
  ASSERT_EQ(SaveExport(file, "primera versión, más larga\n"), "");
  ASSERT_EQ(SaveExport(file, "segunda\n"), "");
  EXPECT_EQ(ReadWhole(file), "segunda\n");
}

}  // namespace
}  // namespace orvandel::ui
