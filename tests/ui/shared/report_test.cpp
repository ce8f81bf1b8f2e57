// A window's report built from its control table: every input and result exactly as its box
// shows it, with the meaning and unit of the window's present mode, and the tables of the
// profile windows row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/shared/report_fixture.h"
#include "ui/shared/report.h"
#include "ui/shared/report_texts.h"
#include "ui/shared/table_export.h"

namespace orvandel::ui {
namespace {

using ReportTest = ReportFixture;

bool Holds(const std::vector<ReportEntry>& entries, const ReportEntry& wanted) {
  for (const ReportEntry& entry : entries) {
    if (entry.quantity == wanted.quantity && entry.value == wanted.value &&
        entry.unit == wanted.unit)
      return true;
  }
  return false;
}

// Every box of the window that is not a table cell is in the report with its text as shown: the
// entries all, the results the request filled.
void ExpectEveryBoxAsShown(const WindowBase& window, const Report& report) {
  std::size_t inputs = 0, results = 0;
  for (const ControlRow& tableRow : window.Table()) {
    const ControlRow row = window.RowNow(tableRow);
    const std::string& text = window.Find(row.name)->Text();
    if (!row.IsBox() || row.table != BoxTable::None) continue;
    if (row.role != Role::Input && text.empty()) continue;
    const bool input = row.role == Role::Input;
    EXPECT_TRUE(Holds(input ? report.inputs : report.results,
                      {QuantityName(row.quantity), text, row.quantity.unit}))
        << row.name << " " << text;
    ++(input ? inputs : results);
  }
  EXPECT_EQ(report.inputs.size(), inputs);
  EXPECT_EQ(report.results.size(), results);
}

TEST_F(ReportTest, TheTrapezoidReportHoldsEveryBoxAsTheWindowShowsIt) {
  TrapezoidExample(',');
  const Report report = BuildReport(Base());
  EXPECT_EQ(report.title, window->Caption());
  EXPECT_TRUE(report.workbook.empty());
  EXPECT_TRUE(report.row.empty());
  EXPECT_TRUE(report.tables.empty());
  ExpectEveryBoxAsShown(Base(), report);
  EXPECT_TRUE(Holds(report.inputs, {"Base del canal", "2", "m"}));
  EXPECT_TRUE(Holds(report.results, {"Profundidad normal Yn", "0,96", "m"}));
  EXPECT_TRUE(Holds(report.results, {"Caudal a cauce lleno", "5,390", "m³/s"}));
  EXPECT_TRUE(report.plot.has_value());
  EXPECT_TRUE(report.rating.has_value());
}

// "Sin límite" for banks never given, "Yc > h " for a critical depth above them: what stands in
// a box in place of a number is reported without the number's unit.
TEST_F(ReportTest, AMarkInPlaceOfANumberHasNoUnit) {
  Load("Form1");
  Press("Command1");
  Type({{"Text1", "0.015"}, {"Text2", "0.02"}, {"Text3", "2"}, {"Text4", "0"}, {"Text8", "5"}});
  Press("Command4");
  const Report report = BuildReport(Base());
  EXPECT_TRUE(Holds(report.inputs, {"Altura de las orillas (opcional)", "Sin límite", ""}));
  EXPECT_TRUE(Holds(report.results, {"Profundidad normal Yn", Text("Text9"), "m"}));
}

TEST_F(ReportTest, InCircularModeTheEntryBoxesReportThePipeQuantities) {
  Load("Form1");
  Press("Command2");
  Type({{"Text1", "0.013"}, {"Text2", "0.001"}, {"Text3", "1"}, {"Text8", "0.3"}});
  Press("Command6");
  const Report report = BuildReport(Base());
  ExpectEveryBoxAsShown(Base(), report);
  EXPECT_TRUE(Holds(report.inputs, {"Diámetro", "1", "m"}));
  EXPECT_TRUE(Holds(report.results, {"Caudal a tubo lleno", Text("Text4"), "m³/s"}));
  EXPECT_TRUE(Holds(report.results, {"Yn/D", Text("Text6"), "adimensional"}));
  EXPECT_EQ(report.inputs.size(), 3u);
}

TEST_F(ReportTest, AProfileReportHoldsTheSectionAndProfileTablesRowByRow) {
  ProfileReach(',', folder.path());
  const Report report = BuildReport(Base());
  // The workbook is named once the record store has registered its file with the window.
  if (!window->DataFiles().empty()) {
    EXPECT_EQ(report.workbook, "Rios.xlsx");
  }
  EXPECT_EQ(report.records, window->Navigator()->Caption());
  EXPECT_EQ(report.row, "Fila 3 de 3");
  ExpectEveryBoxAsShown(Base(), report);

  ASSERT_EQ(report.tables.size(), 2u);
  const ReportTable& section = report.tables[0];
  EXPECT_EQ(section.title, report_texts::kSectionTable);
  ASSERT_EQ(section.columns.size(), 3u);
  EXPECT_EQ(section.columns[1].heading, "Cota Zi");
  EXPECT_EQ(section.columns[1].unit, "m");
  ASSERT_EQ(section.rows.size(), 4u);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(section.rows[k - 1],
              (std::vector<std::string>{std::to_string(k), Text("Text" + std::to_string(2 * k - 1)),
                                        Text("Text" + std::to_string(2 * k))}));
  }

  const ReportTable& reach = report.tables[1];
  EXPECT_EQ(reach.title, report_texts::kReachTable);
  std::vector<std::string> headings;
  for (const ReportColumn& column : reach.columns)
    headings.push_back(column.heading + "|" + column.unit);
  EXPECT_EQ(headings,
            (std::vector<std::string>{"Sección|", "Abscisa|m", "Tipo de perfil aguas arriba|",
                                      "Cota del agua|m", "Velocidad media|m/s"}));
  ASSERT_EQ(reach.rows.size(), 3u);
  EXPECT_EQ(reach.rows[2], (std::vector<std::string>{"3", "400", "M2", "101,30", "1,13"}));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(reach.rows[i - 1],
              (std::vector<std::string>{
                  std::to_string(i), Text("Text" + std::to_string(29 + 2 * i)),
                  Text("Text" + std::to_string(30 + 2 * i)), Text("Text" + std::to_string(62 + i)),
                  Text("Text" + std::to_string(77 + i))}));
  }
  EXPECT_TRUE(report.plot.has_value());
}

// A profile window says why it refused a section table where the flood-plain caption stood.
TEST_F(ReportTest, AProfileWindowsRefusedTableIsReported) {
  std::vector<ReachRow> rows = {RectangularSection(1, 2, 101.0, 0.001),
                                RectangularSection(2, 2, 100.6, 0.001)};
  rows[0]["z3"] = Cell::Number(100.5);
  WriteReachWorkbook(folder.path(), rows);
  window = CreateWindow("Form2", WindowOptions{folder.path()});
  window->Load();
  EXPECT_TRUE(BuildReport(Base()).messages.empty());
  Press("Command2");
  EXPECT_EQ(BuildReport(Base()).messages,
            std::vector<std::string>{"Revise las cotas Zi. Hay un error"});
}

TEST_F(ReportTest, TheMessagesOnShowAreReported) {
  Load("Form1");
  Press("Command1");
  Press("Command4");
  const Report report = BuildReport(Base());
  ASSERT_EQ(report.messages.size(), 1u);
  EXPECT_FALSE(report.messages[0].empty());
  EXPECT_FALSE(report.plot.has_value());
}

// What stands around the results: the discharge typed after the request with its value then and
// now, an entry that does not read whole with what it reads as, and the export marked on its
// first line.
TEST_F(ReportTest, InputsChangedSinceAndEntriesNotReadWholeAreSaid) {
  TrapezoidExample('.');
  EXPECT_TRUE(BuildReport(Base()).changedInputs.empty());
  Type({{"Text8", "6"}, {"Text1", "0,015"}});
  const Report report = BuildReport(Base());
  ASSERT_EQ(report.changedInputs.size(), 2u);
  EXPECT_TRUE(report.changedInputs[0].ends_with(": 0.015 → 0,015 s/m^(1/3)"))
      << report.changedInputs[0];
  EXPECT_TRUE(report.changedInputs[1].ends_with(": 5 → 6 m³/s")) << report.changedInputs[1];
  ASSERT_EQ(report.unreadInputs.size(), 1u);
  EXPECT_TRUE(report.unreadInputs[0].ends_with(": «0,015», leído como 0"))
      << report.unreadInputs[0];
  const std::string csv = TablesCsv(report);
  EXPECT_TRUE(csv.starts_with("Resultados de datos anteriores:,")) << csv.substr(0, 120);
  EXPECT_NE(csv.find("\n\nProfundidad (m),"), std::string::npos);
}

// The message label showing its idle caption says nothing of a request.
TEST_F(ReportTest, AnIdleCaptionIsNoMessage) {
  Load("Form5");
  ASSERT_EQ(Text("Label26"), "Sistema métrico");
  EXPECT_TRUE(BuildReport(Base()).messages.empty());
}

// A start depth below critical on the mild last reach is raised by the run: the report says what
// the run took in place of what was typed, for as long as the box holds it.
TEST_F(ReportTest, AStartDepthTheRunRaisedIsSaid) {
  ProfileReach('.', folder.path());
  EXPECT_TRUE(BuildReport(Base()).unreadInputs.empty());
  Type({{"Text98", "0.01"}});
  Press("Command1");
  const Report report = BuildReport(Base());
  ASSERT_EQ(report.unreadInputs.size(), 1u);
  EXPECT_NE(report.unreadInputs[0].find(": «0.01», tomado como "), std::string::npos)
      << report.unreadInputs[0];
  Type({{"Text98", "0.02"}});
  EXPECT_TRUE(BuildReport(Base()).unreadInputs.empty());
}

}  // namespace
}  // namespace orvandel::ui
