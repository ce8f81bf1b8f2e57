#include "ui/shared/row_batch.h"

#include <algorithm>
#include <memory>
#include <set>

#include "common/numbers/number.h"
#include "store/binding.h"
#include "ui/form3/form3.h"
#include "ui/form5/form5.h"
#include "ui/profile_window/profile_window.h"
#include "ui/shared/csv_cell.h"
#include "ui/shared/plot_csv.h"
#include "ui/shared/table_export.h"
#include "ui/shared/window_texts.h"
#include "ui/shared/windows.h"

namespace orvandel::ui {

namespace {

constexpr std::string_view kRowHeading = "fila";
constexpr std::string_view kMessageHeading = "mensaje";

// "Cota Zi de la fila 3 (m)": the quantity as the table export names it, with its place in the
// window's table so that the fifteen rows of a section table stay apart.
std::string Heading(const ControlRow& row) {
  std::string text = QuantityName(row.quantity);
  if (row.table != BoxTable::None) {
    text += ' ' + row.link + ' ';
    text += row.table == BoxTable::CrossSection ? kCrossSectionPlace : kReachPlace;
    text += ' ' + std::to_string(row.index);
  }
  if (!row.quantity.unit.empty()) text += " (" + row.quantity.unit + ')';
  return text;
}

std::string MessageLabel(const WindowBase& window) {
  for (const ControlRow& row : window.Table())
    if (row.role == Role::Message) return row.name;
  return {};
}

struct RowRun {
  int row = 0;
  RequestOutcome outcome;
  std::vector<std::string> inputs;  // by input column, as the request read them
  std::string message;
  store::FormBinding::BoxTexts kept;  // with `keep`: the bound boxes after the request
};

void AddLine(std::string& csv, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) csv += (i > 0 ? "," : "") + CsvCell(cells[i], '.');
  csv += '\n';
}

}  // namespace

std::function<RequestOutcome()> ButtonRequest(WindowBase& window, std::string_view button) {
  if (auto* form5 = dynamic_cast<Form5*>(&window)) {
    if (button == "Command1") return [form5] { return form5->RequestDischarge(); };
    if (button == "Command2") return [form5] { return form5->RequestDepth(); };
  } else if (auto* profile = dynamic_cast<ProfileWindow*>(&window)) {
    if (button == "Command2") return [profile] { return profile->RequestSection(); };
  } else if (auto* form3 = dynamic_cast<Form3*>(&window)) {
    if (button == "Command2") return [form3] { return form3->RequestSection(); };
  }
  return {};
}

std::vector<std::string> RowBatchButtons(const WindowBase& window) {
  std::vector<std::string> buttons;
  if (window.Binding() == nullptr) return buttons;
  for (const ControlRow& row : window.Table()) {
    // The request is only looked for, never run.
    if (row.kind == common::ControlKind::CommandButton &&
        ButtonRequest(const_cast<WindowBase&>(window), row.name))
      buttons.push_back(row.name);
  }
  return buttons;
}

RowBatchResult RunEveryRow(WindowBase& window, const RowBatchRequest& request) {
  RowBatchResult result;
  store::FormBinding* binding = window.Binding();
  const int total = binding != nullptr ? binding->RowCount() : 0;
  if (total == 0) {
    result.end = RowBatchEnd::NoRows;
    return result;
  }
  if (!ButtonRequest(window, request.button)) {
    result.end = RowBatchEnd::NoRequest;
    return result;
  }
  // The inputs a request reads: every entry of the window, and of the boxes that are entry for
  // one request and result of the other, those this request leaves alone.
  std::vector<const ControlRow*> inputs;
  for (const ControlRow& row : window.Table())
    if (row.IsBox() && (row.role == Role::Input || row.role == Role::InputAndResult))
      inputs.push_back(&row);
  const std::string messageLabel = MessageLabel(window);

  std::vector<RowRun> runs;
  runs.reserve(static_cast<std::size_t>(total));
  std::vector<store::FormBinding::BoxTexts> rows = binding->EveryRowTexts();
  for (int r = 0; r < total; ++r) {
    store::FormBinding::BoxTexts& texts = rows[static_cast<std::size_t>(r)];
    // The row on screen is taken as it shows, typed changes included.
    if (r == binding->CurrentRow())
      for (auto& [box, text] : texts) text = window.Box(box).Text();
    std::unique_ptr<common::Form> form =
        CreateWindow(window.Name(), WindowOptions{binding->DataFolder()});
    auto* scratch = dynamic_cast<WindowBase*>(form.get());
    if (scratch == nullptr || scratch->Binding() == nullptr) {
      result.end = RowBatchEnd::NoRequest;
      return result;
    }
    scratch->Binding()->OpenOnTexts(request.keep ? texts : std::move(texts));
    scratch->Load();
    const std::string idle = messageLabel.empty() ? "" : scratch->Lbl(messageLabel).Caption();
    RowRun run{r, ButtonRequest(*scratch, request.button)(), {}, {}, {}};
    for (const ControlRow* input : inputs) {
      const std::string& text = scratch->Box(input->name).Text();
      run.inputs.push_back(common::IsBlank(text) ? "" : CsvNumber(common::ReadNumber(text)));
    }
    if (run.outcome.end == RequestEnd::Refused) {
      run.message = run.outcome.message;
    } else if (!messageLabel.empty()) {
      const std::string& shown = scratch->Lbl(messageLabel).Caption();
      if (shown != idle) run.message = shown;
    }
    if (request.keep) {
      run.kept = std::move(texts);
      for (auto& [box, text] : run.kept) text = scratch->Box(box).Text();
    }
    runs.push_back(std::move(run));
    if (request.progress && !request.progress(r + 1, total)) {
      result.end = RowBatchEnd::Cancelled;
      return result;
    }
  }

  // Columns: the inputs, less those some row's request wrote (then a result), and the results
  // any row's request wrote, both in table order.
  std::set<std::string, std::less<>> written;
  for (const RowRun& run : runs)
    for (const ShownResult& shown : run.outcome.results) written.insert(shown.box);
  std::vector<std::size_t> inputColumns;
  std::vector<std::string> header{std::string(kRowHeading)};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (written.contains(inputs[i]->name)) continue;
    inputColumns.push_back(i);
    header.push_back(Heading(*inputs[i]));
  }
  std::vector<const ControlRow*> results;
  for (const ControlRow& row : window.Table()) {
    if (row.IsBox() && written.contains(row.name)) {
      results.push_back(&row);
      header.push_back(Heading(row));
    }
  }
  header.emplace_back(kMessageHeading);
  AddLine(result.csv, header);
  for (RowRun& run : runs) {
    std::vector<std::string> cells{std::to_string(run.row + 1)};
    for (std::size_t i : inputColumns) cells.push_back(run.inputs[i]);
    for (const ControlRow* row : results) {
      const ShownResult* shown = run.outcome.Result(row->name);
      cells.push_back(shown != nullptr ? CsvNumber(shown->value) : "");
    }
    cells.push_back(run.message);
    AddLine(result.csv, cells);
    if (run.outcome.end == RequestEnd::Refused) ++result.refused;
    if (request.keep) result.toKeep.push_back({run.row, std::move(run.kept)});
    result.outcomes.push_back(std::move(run.outcome));
  }
  result.rows = total;
  return result;
}

RowBatchResult RunEveryRowInto(WindowBase& window, const RowBatchRequest& request,
                               const std::filesystem::path& csvFile) {
  RowBatchResult result = RunEveryRow(window, request);
  if (result.end != RowBatchEnd::Done) return result;
  result.message = SaveWindowExport(window, csvFile, result.csv);
  if (!result.message.empty()) {
    result.end = RowBatchEnd::NotWritten;
    return result;
  }
  if (request.keep && !window.Binding()->SaveRows(result.toKeep))
    result.end = RowBatchEnd::NotSaved;
  return result;
}

}  // namespace orvandel::ui
