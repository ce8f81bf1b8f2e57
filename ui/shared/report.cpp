#include "ui/shared/report.h"

#include <algorithm>
#include <map>

#include "ui/shared/report_texts.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {

namespace rt = report_texts;

Meaning SplitMeaning(std::string_view meaning) {
  const std::size_t comma = meaning.rfind(", ");
  if (comma != std::string_view::npos) {
    std::string_view unit = meaning.substr(comma + 2);
    std::string_view remark;  // " (solo se muestra)" after the unit belongs to the quantity
    if (const std::size_t blank = unit.find(' '); blank != std::string_view::npos &&
                                                  unit.substr(blank + 1).starts_with('(') &&
                                                  unit.ends_with(')')) {
      remark = unit.substr(blank);
      unit = unit.substr(0, blank);
    }
    if (!unit.empty() && unit.find(' ') == std::string_view::npos)
      return {std::string(meaning.substr(0, comma)) + std::string(remark), std::string(unit)};
  }
  return {std::string(meaning), ""};
}

namespace {

// A box that is one cell of a table: its meaning names the row ("Cota Zi de la fila 3, m") or
// the section ("Velocidad media en la sección 7, m/s") it belongs to.
struct TableCell {
  bool reach = false;  // a section of the reach, not a row of the cross-section
  int row = 0;
  Meaning column;
};

std::optional<TableCell> AsTableCell(std::string_view meaning) {
  for (const auto& [marker, reach] : {std::pair<std::string_view, bool>{" la fila ", false},
                                      std::pair<std::string_view, bool>{" la sección ", true}}) {
    const std::size_t at = meaning.find(marker);
    if (at == std::string_view::npos) continue;
    std::size_t end = at + marker.size();
    int row = 0;
    while (end < meaning.size() && meaning[end] >= '0' && meaning[end] <= '9' && row < 1000)
      row = row * 10 + (meaning[end++] - '0');
    if (row == 0 || (end < meaning.size() && meaning[end] != ',')) continue;
    // The quantity is what stands before its link word: "Cota Zi de", "Velocidad media en".
    std::string_view quantity = meaning.substr(0, at);
    if (const std::size_t link = quantity.rfind(' '); link != std::string_view::npos)
      quantity = quantity.substr(0, link);
    std::string tail(meaning.substr(end));
    TableCell cell{reach, row, SplitMeaning(std::string(quantity) + tail)};
    if (cell.column.unit.empty()) cell.column.quantity = std::string(quantity);
    return cell;
  }
  return std::nullopt;
}

// Rows of one table by number, and its columns in the order the window declares them. A table
// with no box filled is not reported.
struct TableBuilder {
  std::vector<Meaning> columns;
  std::map<int, std::vector<std::string>> rows;

  void Add(const TableCell& cell, const std::string& text) {
    auto column = std::find_if(columns.begin(), columns.end(), [&](const Meaning& m) {
      return m.quantity == cell.column.quantity;
    });
    if (column == columns.end()) column = columns.insert(columns.end(), cell.column);
    const auto index = static_cast<std::size_t>(column - columns.begin());
    std::vector<std::string>& row = rows[cell.row];
    if (row.size() <= index) row.resize(index + 1);
    row[index] = text;
  }

  std::optional<ReportTable> Table(std::string_view title, std::string_view key) const {
    if (columns.empty()) return std::nullopt;
    ReportTable table{std::string(title), {{std::string(key), ""}}, {}};
    for (const Meaning& column : columns) table.columns.push_back({column.quantity, column.unit});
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

// Labels that speak beside the message label: the scour window tells why its profile run
// stopped in a label of its own, and the profile windows say why a section table was refused
// in place of the flood-plain caption. Such a label is a message while it shows another text
// than its own caption.
constexpr std::pair<std::string_view, std::string_view> kRunMessageLabels[] = {
    {"Form3", "Label5"}, {"Form2", "Label26"}, {"Form4", "Label26"}};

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
  for (const ControlRow& tableRow : window.Table()) {
    const ControlRow row = window.RowNow(tableRow);
    const common::Control* control = window.Find(row.name);
    if (control == nullptr || !control->visible) continue;
    if (row.role == Role::Message) {
      if (!control->Text().empty()) report.messages.push_back(control->Text());
      continue;
    }
    if (!row.IsBox() || row.role == Role::StaticText) continue;
    if (const std::optional<TableCell> cell = AsTableCell(row.meaning)) {
      (cell->reach ? reach : section).Add(*cell, control->Text());
      continue;
    }
    // A result box the request left empty has nothing to report; an empty entry says that
    // the datum was not given.
    const bool input = row.role == Role::Input;
    if (!input && control->Text().empty()) continue;
    const Meaning meaning = SplitMeaning(row.meaning);
    ReportEntry entry{meaning.quantity, control->Text(), meaning.unit};
    // A mark in place of a number ("Yc>h", "***", "Sin límite") carries no unit.
    if (!entry.value.empty() && entry.value.find_first_of("0123456789") == std::string::npos)
      entry.unit.clear();
    (input ? report.inputs : report.results).push_back(std::move(entry));
  }
  for (const auto& [form, label] : kRunMessageLabels) {
    if (window.Name() != form) continue;
    const common::Control* control = window.Find(label);
    const auto row = std::find_if(window.Table().begin(), window.Table().end(),
                                  [&](const ControlRow& r) { return r.name == label; });
    if (control == nullptr || row == window.Table().end()) continue;
    if (!control->Text().empty() && control->Text() != row->caption)
      report.messages.push_back(control->Text());
  }
  if (auto table = section.Table(rt::kSectionTable, rt::kSectionTableKey))
    report.tables.push_back(std::move(*table));
  if (auto table = reach.Table(rt::kReachTable, rt::kReachTableKey))
    report.tables.push_back(std::move(*table));

  if (const auto* source = dynamic_cast<const PlotSource*>(&window); source != nullptr) {
    report.plot = source->Plot();
    report.rating = source->Rating();
  }
  return report;
}

}  // namespace orvandel::ui
