#include "ui/shared/table_export.h"

#include <cerrno>

#include "common/numbers/number.h"
#include "store/cell.h"
#include "store/file_safety/atomic_file.h"
#include "store/locations.h"
#include "store/store_texts.h"
#include "ui/shared/csv_cell.h"
#include "ui/shared/notices.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/report_texts.h"

namespace orvandel::ui {

namespace rt = report_texts;

namespace {

// A displayed number with the user's decimal separator turned into a period; the digits stay
// those of the box. A text a spreadsheet would take for a formula ("=1+1", "+cmd|...",
// "@SUM(A1)", "-2+3", also behind invisible characters) is written behind an apostrophe, so
// that opening the file evaluates nothing and shows the text as typed; a number, negative or
// signed, with either decimal separator is left a number.
std::string TableCell(const std::string& text) {
  const char separator = common::DecimalSeparator();
  if (separator == '.' || !store::IsPlainDecimal(text, separator)) return CsvCell(text, separator);
  std::string number = text;
  for (char& c : number)
    if (c == separator) c = '.';
  return CsvCell(number, separator);
}

std::string Heading(const ReportColumn& column) {
  return column.unit.empty() ? column.heading : column.heading + " (" + column.unit + ")";
}

void AddLine(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) out += (i > 0 ? "," : "") + TableCell(cells[i]);
  out += '\n';
}

}  // namespace

std::string TablesCsv(const Report& report) {
  std::string out;
  for (const ReportTable& table : report.tables) {
    if (!out.empty()) out += '\n';
    std::vector<std::string> header;
    for (const ReportColumn& column : table.columns) header.push_back(Heading(column));
    AddLine(out, header);
    for (const std::vector<std::string>& row : table.rows) AddLine(out, row);
  }
  if (report.rating && !report.rating->rows.empty()) {
    if (!out.empty()) out += '\n';
    AddLine(out, {std::begin(rt::kRatingColumns), std::end(rt::kRatingColumns)});
    for (const RatingRow& row : report.rating->rows) {
      out += RatingNumber(row.y) + ',' + RatingNumber(row.Q) + ',' + RatingNumber(row.A) + ',' +
             RatingNumber(row.T) + ',' + RatingNumber(row.V) + ',' +
             (row.Fr ? RatingNumber(*row.Fr) : "");
      out += '\n';
    }
  }
  // Tables of a window whose results belong to inputs changed since open with one line that
  // says so, a cell for each changed input, and a blank line: a spreadsheet reads it as text
  // above the tables.
  if (!out.empty() && !report.changedInputs.empty()) {
    std::string mark = TableCell(std::string(kStaleResultsHeading));
    for (const std::string& line : report.changedInputs) mark += ',' + TableCell(line);
    out = mark + "\n\n" + out;
  }
  return out;
}

std::string SaveExport(const std::filesystem::path& path, std::string_view bytes) {
  store::FileOutcome outcome =
      store::Present(path) ? store::ReplaceFile(path, bytes) : store::CreateNewFile(path, bytes);
  // A file that appeared meanwhile is replaced like one that was there.
  if (outcome.error == store::FileError::Exists) outcome = store::ReplaceFile(path, bytes);
  if (outcome) return "";
  return std::string(rt::kNotWritten) + " «" + path.string() + "»: " + store::FileReason(outcome);
}

std::string SaveWindowExport(const WindowBase& window, const std::filesystem::path& path,
                             std::string_view bytes) {
  for (const common::Form::DataFile& file : window.DataFiles()) {
    if (store::SameFile(path, file.path))
      return std::string(rt::kNotWritten) + " «" + path.string() +
             "»: " + std::string(rt::kOwnWorkbook);
  }
  // The other windows' workbooks in the same data folder hold rows just as well.
  if (window.DataFolder()) {
    for (const std::filesystem::path& file : store::SuiteWorkbookFiles(*window.DataFolder())) {
      if (store::SameFile(path, file))
        return std::string(rt::kNotWritten) + " «" + path.string() +
               "»: " + std::string(rt::kSuiteWorkbook);
    }
  }
  return SaveExport(path, bytes);
}

std::string ExportTables(const WindowBase& window, const std::filesystem::path& path) {
  const std::string csv = TablesCsv(BuildReport(window));
  if (csv.empty()) return std::string(rt::kNoTables);
  return SaveWindowExport(window, path, csv);
}

}  // namespace orvandel::ui
