// What a window's report says, built from the window's control table and its plot model, never
// from the screen: the window's title, its workbook and row, every input and every result as its
// box shows it (same digits, same decimal separator) with its meaning and unit, the messages on
// show, the tables the window keeps as rows of boxes, its plot and its rating table. The desktop
// lays it out on paper; the same model gives the table export.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/shared/plot_model.h"
#include "ui/shared/study_pages.h"
#include "ui/shared/window_base.h"

namespace orvandel::ui {

struct ReportEntry {
  std::string quantity;
  std::string value;  // the box's text as shown
  std::string unit;   // "" beside a mark that stands for no number ("Yc>h")
};

struct ReportColumn {
  std::string heading;
  std::string unit;  // "" for a count or a text
};

// A table of boxes: its first column is the row or section number, then one column per quantity.
// Only rows with some box filled are kept.
struct ReportTable {
  std::string title;
  std::vector<ReportColumn> columns;
  std::vector<std::vector<std::string>> rows;
};

struct Report {
  std::string title;     // the window's caption
  std::string purpose;   // what the window computes, as its menu says: "Perfil de flujo a lo ..."
  std::string workbook;  // the workbook's file name; "" for a window without one
  std::string records;   // what the navigator calls the rows: "Perfiles en cauces"
  std::string row;       // "Fila 3 de 12"; "" without a workbook row
  std::vector<ReportEntry> inputs;
  std::vector<ReportEntry> results;  // the boxes a request writes, Q and Y included
  std::vector<std::string> messages;
  // What tells the truth around the results: each input changed since the results on show were
  // computed ("Caudal: 60 → 80 m³/s", printed after kStaleResultsHeading), the entries that do
  // not read whole as numbers or that a run took otherwise ("Caudal: «3,3», leído como 3"), the
  // bands where the section's capacity falls as the water rises, and notes on results printed
  // as computed (a negative scour depth).
  std::vector<std::string> changedInputs;
  std::vector<std::string> unreadInputs;
  std::vector<std::string> capacityDrops;
  std::vector<std::string> resultNotes;
  std::vector<ReportTable> tables;
  std::optional<PlotModel> plot;
  std::optional<RatingTable> rating;
  // A reach window that has run its profile: the standard step over the same sections beside
  // it, and the notes on where and why they differ (standard_step_report.h).
  std::optional<ReportTable> comparison;
  std::vector<std::string> comparisonNotes;
  // The studies last run on a copy of the window's data, a page each (study_pages.h).
  std::vector<StudyPage> studies;
};

Report BuildReport(const WindowBase& window);

}  // namespace orvandel::ui
