// A surveyed reach imported by orvandel-cli into the rows of a reach window's sheet: the rows
// written, then the sections pressed one by one as by hand, against the same reach typed by hand
// into rows of its own; and the files refused, which write nothing.
//
// Every section is surveyed at six points, a bed 2 m wide between walls of 2 horizontal to 1
// vertical up to banks 2 m high, so that its table holds the survey exactly: rows at the bed,
// 1 m and 2 m above it, 2, 6 and 10 m wide. The bed falls 0.15 m every 150 m.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/numbers/number.h"
#include "tests/cli/driver_run.h"
#include "tests/store/store_test_support.h"
#include "tests/ui/form3/scour_reach_workbook.h"
#include "tests/ui/profile_window/profile_workbook.h"
#include "ui/shared/table_boxes.h"

namespace orvandel::ui {
namespace {

namespace fs = std::filesystem;

constexpr int kSections = 7;

double Bed(int k) {
  return 100.0 - 0.15 * (k - 1);
}
double Distance(int k) {
  return 150.0 * (k - 1);
}

// The reach file: abscissas growing downstream, or river stationing falling from 3000 m.
std::string ReachFile(int sections, bool stationing) {
  std::string csv = "seccion,abscisa,estacion,cota,n,pendiente,caudal,ancho_zi,n_zi\n";
  const double stations[] = {0, 2, 4, 6, 8, 10};
  const double heights[] = {2, 1, 0, 0, 1, 2};
  for (int k = 1; k <= sections; ++k) {
    const double abscissa = stationing ? 3000.0 - Distance(k) : Distance(k);
    for (int p = 0; p < 6; ++p) {
      csv += "P" + std::to_string(k) + ",";
      csv += p == 0 ? common::FormatGeneral(abscissa) + "," : ",";
      csv += common::FormatGeneral(stations[p]) + "," + common::FormatGeneral(Bed(k) + heights[p]);
      csv += p == 0 ? ",0.03,0.001,5,40,0.06\n" : ",,,,,\n";
    }
  }
  return csv;
}

struct Window {
  std::string name;
  std::map<std::string, std::string> boxes;  // section, count, n, slope, Q, flood width, flood n
};

const Window kForm2{"Form2",
                    {{"section", "Text62"},
                     {"count", "Text61"},
                     {"n", "Text93"},
                     {"slope", "Text94"},
                     {"Q", "Text95"},
                     {"B", "Text96"},
                     {"nB", "Text97"}}};
const Window kForm3{"Form3",
                    {{"section", "Text40"},
                     {"count", "Text42"},
                     {"n", "Text31"},
                     {"slope", "Text32"},
                     {"Q", "Text51"},
                     {"B", "Text33"},
                     {"nB", "Text34"}}};

// A row the engineer keeps before the reach, and rows with nothing but a placeholder to be typed
// over by hand.
std::vector<ReachRow> Rows(int kept, int placeholders) {
  std::vector<ReachRow> rows;
  for (int r = 0; r < kept; ++r)
    rows.push_back({{"SecId", Cell::Number(90 + r)}, {"Caudal", Cell::Number(1)}});
  for (int r = 0; r < placeholders; ++r) rows.push_back({{"Caudal", Cell::Number(-1)}});
  return rows;
}

void WriteSheet(const Window& window, const fs::path& folder, const std::vector<ReachRow>& rows) {
  if (window.name == "Form3") {
    WriteScourWorkbook(folder, rows);
  } else {
    WriteReachWorkbook(folder, rows);
  }
}

fs::path Workbook(const Window& window, const fs::path& folder) {
  return window.name == "Form3" ? ScourWorkbook(folder) : ReachWorkbook(folder);
}

// What a user types into the row of section k.
std::string TypedSection(const Window& window, int k) {
  std::string script;
  const auto type = [&](const std::string& box, const std::string& text) {
    script += "type " + box + " " + text + "\n";
  };
  type(window.boxes.at("section"), std::to_string(k));
  type(window.boxes.at("count"), std::to_string(kSections));
  if (window.name == "Form3") {
    type("Text146", common::FormatGeneral(Distance(k)));
  } else {
    for (int i = 1; i <= kSections; ++i)
      type(ProfileAbscissaBox(i), common::FormatGeneral(Distance(i)));
  }
  const double widths[] = {2, 6, 10};
  for (int r = 1; r <= 3; ++r) {
    type(SectionTableZ(r), common::FormatGeneral(Bed(k) + (r - 1)));
    type(SectionTableT(r), common::FormatGeneral(widths[r - 1]));
  }
  type(window.boxes.at("n"), "0.03");
  type(window.boxes.at("slope"), "0.001");
  type(window.boxes.at("Q"), "5");
  type(window.boxes.at("B"), "40");
  type(window.boxes.at("nB"), "0.06");
  return script;
}

// "(Y?)" on each section in turn, then the profile from a start depth of 1.2 m.
std::string PressedSections(const Window& window, bool typed) {
  std::string script;
  for (int k = 1; k <= kSections; ++k) {
    if (typed) script += TypedSection(window, k);
    script += "click Command2\ndump\n";
    if (k < kSections) script += "move next\n";
  }
  script += window.name == "Form3" ? "type Text121 1.2\ntype Text122 2\n" : "type Text98 1.2\n";
  return script + "click Command1\ndump\n";
}

std::vector<std::string> Dumps(const DriverRun& run) {
  std::vector<std::string> dumps;
  for (const std::string& line : run.dumps)
    if (line.starts_with("{")) dumps.push_back(line);
  return dumps;
}

std::string Messages(const DriverRun& run) {
  std::string text;
  for (const std::string& line : run.dumps)
    if (!line.starts_with("{")) text += line + "\n";
  return text;
}

// A reach of seven sections into Form3 and Form2, appended after the rows kept or in place of
// them: the rows read back, to a reader of its own, as the same reach typed by hand into rows of
// its own; the window then shows every box as the typed one does, press by press.
TEST(ReachImportDriver, ImportedRowsAreTheReachTypedByHand) {
  struct Case {
    const char* name;
    const Window& window;
    bool stationing;
    bool replace;
  };
  const Case cases[] = {{"Form3, river stationing, appended", kForm3, true, false},
                        {"Form3, replacing", kForm3, false, true},
                        {"Form2, appended", kForm2, false, false},
                        {"Form2, river stationing, replacing", kForm2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store::TempFolder imported;
    store::TempFolder typed;
    WriteSheet(c.window, imported.path(), Rows(c.replace ? 3 : 1, 0));
    WriteSheet(c.window, typed.path(), Rows(c.replace ? 0 : 1, kSections));
    const fs::path file = imported.path() / "tramo.csv";
    std::ofstream(file) << ReachFile(kSections, c.stationing);

    const DriverRun byImport =
        RunDriver(imported.path(), c.window.name,
                  "import-reach " + file.string() + (c.replace ? " --reemplazar" : "") + "\n" +
                      PressedSections(c.window, false));
    const DriverRun byHand =
        RunDriver(typed.path(), c.window.name,
                  (c.replace ? "" : "move next\n") + PressedSections(c.window, true));
    ASSERT_EQ(byImport.status, 0) << Messages(byImport);
    ASSERT_EQ(byHand.status, 0) << Messages(byHand);

    // The message: how many sections went where, the stationing converted, each section's
    // fidelity.
    const std::string said = Messages(byImport);
    EXPECT_NE(
        said.find(c.replace ? "Tramo importado: 7 secciones en lugar de las 3 filas de la hoja."
                            : "Tramo importado: 7 secciones en las filas 2 a 8."),
        std::string::npos)
        << said;
    EXPECT_EQ(said.find("abscisado del río") != std::string::npos, c.stationing) << said;
    EXPECT_NE(said.find("Sección 7: Levantamiento de 6 puntos: 3 filas, error de área máximo "
                        "0.0 %, error de caudal máximo 0.0 %"),
              std::string::npos)
        << said;

    const std::vector<std::string> imports = Dumps(byImport);
    const std::vector<std::string> hands = Dumps(byHand);
    ASSERT_EQ(imports.size(), hands.size());
    for (std::size_t d = 0; d < imports.size(); ++d)
      EXPECT_EQ(imports[d], hands[d]) << "dump " << d;

    const store::IndependentReading seenImported =
        store::ReadIndependently(Workbook(c.window, imported.path()));
    ASSERT_EQ(seenImported.status, 0) << seenImported.out;
    EXPECT_EQ(seenImported.out, store::ReadIndependently(Workbook(c.window, typed.path())).out);
  }
}

// Files that cannot be a reach, or one larger than the window takes: the line is refused with
// the reason naming the section and the file's line, and the workbook keeps its bytes.
TEST(ReachImportDriver, ARefusedFileWritesNothing) {
  struct Case {
    const char* name;
    const Window& window;
    std::string csv;  // empty: the file is a folder
    std::string reason;
  };
  std::string differing = ReachFile(kSections, false);
  // Section 3's second point, line 1 + 2 * 6 + 2 of the file, gives another roughness.
  const std::size_t third = differing.find("P3,,2,");
  differing.replace(differing.find(",,,,,", third), 5, ",0.035,,,,");
  std::string twoPoints = ReachFile(2, false);
  twoPoints.erase(twoPoints.find("P2,,4,"), std::string::npos);
  const Case cases[] = {
      {"a differing n inside a section", kForm3, differing,
       "Sección 3, línea 15 del archivo del tramo: «n» difiere del valor de la primera línea de "
       "la sección"},
      {"a section of two points", kForm3, twoPoints,
       "Sección 2, línea 8 del archivo del tramo: la sección tiene menos de tres puntos"},
      {"51 sections into Form3", kForm3, ReachFile(51, false),
       "El tramo tiene más de 50 secciones, las que toma Form3 (la sección 51 empieza en la línea "
       "302)"},
      {"16 sections into Form2", kForm2, ReachFile(16, false),
       "El tramo tiene más de 15 secciones, las que toma Form2 (la sección 16 empieza en la línea "
       "92)"},
      {"an unreadable file", kForm2, "", "No se puede leer el archivo del tramo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store::TempFolder folder;
    WriteSheet(c.window, folder.path(), Rows(2, 0));
    const fs::path file = folder.path() / "tramo.csv";
    if (c.csv.empty()) {
      fs::create_directory(file);
    } else {
      std::ofstream(file) << c.csv;
    }
    const std::string before = store::ReadWhole(Workbook(c.window, folder.path()));
    const DriverRun run =
        RunDriver(folder.path(), c.window.name, "import-reach " + file.string() + "\ndump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(Messages(run).find(c.reason), std::string::npos) << Messages(run);
    EXPECT_TRUE(store::ReadWhole(Workbook(c.window, folder.path())) == before);
  }
}

}  // namespace
}  // namespace orvandel::ui
