#include "ui/shared/report.h"

#include <algorithm>
#include <map>

#include "ui/natural/standard_step_report.h"
#include "ui/shared/notices.h"
#include "ui/shared/report_texts.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {

namespace rt = report_texts;

namespace {

// Rows of one table by number, and its columns in the order the window declares them. A table
// with no box filled is not reported.
struct TableBuilder {
  std::vector<ReportColumn> columns;
  std::map<int, std::vector<std::string>> rows;

  void Add(const ControlRow& cell, const std::string& text) {
    auto column = std::find_if(columns.begin(), columns.end(), [&](const ReportColumn& c) {
      return c.heading == cell.quantity.meaning;
    });
    if (column == columns.end())
      column = columns.insert(columns.end(), {cell.quantity.meaning, cell.quantity.unit});
    const auto index = static_cast<std::size_t>(column - columns.begin());
    std::vector<std::string>& row = rows[cell.index];
    if (row.size() <= index) row.resize(index + 1);
    row[index] = text;
  }

  std::optional<ReportTable> Table(std::string_view title, std::string_view key) const {
    if (columns.empty()) return std::nullopt;
    ReportTable table{std::string(title), {{std::string(key), ""}}, {}};
    table.columns.insert(table.columns.end(), columns.begin(), columns.end());
    for (const auto& [number, cells] : rows) {
      if (std::all_of(cells.begin(), cells.end(), [](const std::string& s) { return s.empty(); }))
        continue;
      std::vector<std::string> row{std::to_string(number)};
      row.insert(row.end(), cells.begin(), cells.end());
      row.resize(table.columns.size());
      table.rows.push_back(std::move(row));
    }
    if (table.rows.empty()) return std::nullopt;
    return table;
  }
};

std::string RowText(const common::RecordNavigator& navigator) {
  if (navigator.currentRow < 0 || navigator.rowCount <= 0) return "";
  return std::string(rt::kRow) + ' ' + std::to_string(navigator.currentRow + 1) + ' ' +
         std::string(rt::kRowOf) + ' ' + std::to_string(navigator.rowCount);
}

// What stands around the results: inputs changed since, entries not read whole or taken
// otherwise, capacity drops and notes on results printed as computed.
void AddTruth(const WindowBase& window, Report& report) {
  for (const ChangedInput& changed : window.ChangedInputs())
    report.changedInputs.push_back(ChangedInputLine(window, changed));
  for (const std::string& box : window.UnreadInputs())
    report.unreadInputs.push_back(UnreadReportLine(window, box));
  for (const TakenInput& taken : window.TakenInputs())
    report.unreadInputs.push_back(TakenReportLine(window, taken));
  for (const natural::CapacityDrop& drop : window.CapacityDrops())
    report.capacityDrops.push_back(CapacityDropNotice(drop));
  report.resultNotes = window.ResultNotes();
}

}  // namespace

Report BuildReport(const WindowBase& window) {
  Report report;
  report.title = window.Caption();
  report.purpose = WindowPurpose(window.Name());
  if (!window.DataFiles().empty())
    report.workbook = window.DataFiles().front().path.filename().string();
  if (const common::RecordNavigator* navigator = window.Navigator(); navigator != nullptr) {
    report.records = navigator->Caption();
    report.row = RowText(*navigator);
  }

  TableBuilder section;
  TableBuilder reach;
  // Labels that speak of a run beside the message label (why a profile run stopped, why a
  // section table was refused) follow the message label's text.
  std::vector<std::string> runMessages;
  for (const ControlRow& tableRow : window.Table()) {
    const ControlRow row = window.RowNow(tableRow);
    const common::Control* control = window.Find(row.name);
    if (control == nullptr || !control->visible) continue;
    // A message label showing its idle caption ("Sistema métrico") says nothing of a request.
    if (row.role == Role::Message) {
      if (!control->Text().empty() && control->Text() != row.caption)
        report.messages.push_back(control->Text());
      continue;
    }
    if (row.role == Role::RunMessage) {
      if (!control->Text().empty() && control->Text() != row.caption)
        runMessages.push_back(control->Text());
      continue;
    }
    if (!row.IsBox() || row.role == Role::StaticText) continue;
    if (row.table != BoxTable::None) {
      (row.table == BoxTable::Reach ? reach : section).Add(row, control->Text());
      continue;
    }
    // A result box the request left empty has nothing to report; an empty entry says that
    // the datum was not given.
    const bool input = row.role == Role::Input;
    if (!input && control->Text().empty()) continue;
    ReportEntry entry{QuantityName(row.quantity), control->Text(), row.quantity.unit};
    // A mark in place of a number ("Yc>h", "***", "Sin límite") carries no unit.
    if (!entry.value.empty() && entry.value.find_first_of("0123456789") == std::string::npos)
      entry.unit.clear();
    (input ? report.inputs : report.results).push_back(std::move(entry));
  }
  report.messages.insert(report.messages.end(), runMessages.begin(), runMessages.end());
  if (auto table = section.Table(rt::kSectionTable, rt::kSectionTableKey))
    report.tables.push_back(std::move(*table));
  if (auto table = reach.Table(rt::kReachTable, rt::kReachTableKey))
    report.tables.push_back(std::move(*table));

  AddTruth(window, report);

  if (const auto* source = dynamic_cast<const PlotSource*>(&window); source != nullptr) {
    report.plot = source->Plot();
    report.rating = source->Rating();
  }
  AddStandardStepComparison(window, report);
  report.studies = StudyPagesOf(window);
  return report;
}

}  // namespace orvandel::ui
