#include "store/binding.h"

#include <sys/stat.h>

#include <algorithm>
#include <stdexcept>

#include "store/locations.h"
#include "store/store_texts.h"

namespace orvandel::store {

std::vector<BoundColumn> NumberedColumns(const std::string& columnPrefix, int first, int last,
                                         int firstBox, int boxStep) {
  std::vector<BoundColumn> columns;
  for (int i = first; i <= last; ++i) {
    columns.push_back({"Text" + std::to_string(firstBox + (i - first) * boxStep),
                       columnPrefix + std::to_string(i)});
  }
  return columns;
}

FormBinding::FormBinding(common::Form& form, std::filesystem::path dataDir, SheetBinding sheet)
    : form_(form),
      dataDir_(dataDir.empty() ? DefaultDataFolder() : std::move(dataDir)),
      sheet_(std::move(sheet)) {
  for (const BoundColumn& column : sheet_.columns) {
    common::Control* control = form_.Find(column.box);
    if (control == nullptr || control->Kind() != common::ControlKind::TextBox)
      throw std::logic_error("no text box " + column.box + " to bind to " + column.column);
    bound_.push_back({static_cast<common::TextBox*>(control), column.column, -1, {}});
  }
  if (common::RecordNavigator* navigator = form_.Navigator()) {
    navigator->SetCaption(sheet_.caption);
    navigator->SetMoveHandler([this](common::NavigatorMove move) { Move(move); });
  }
  // The form keeps its hooks for its whole life; they do nothing once the binding is gone.
  std::weak_ptr<bool> alive = alive_;
  form_.AddCloseHook([this, alive] {
    if (!alive.expired()) WriteBack();
  });
  form_.AddEndHook([this, alive] {
    if (!alive.expired()) WriteBack();
  });
}

FormBinding::~FormBinding() {
  if (common::RecordNavigator* navigator = form_.Navigator()) navigator->SetMoveHandler({});
}

int FormBinding::RowCount() const {
  return store_ ? store_->RecordCount() : 0;
}

void FormBinding::Open() {
  if (scratchTexts_) {
    // The texts come in the order of the bound boxes (RowTexts); any other order is looked up.
    const BoxTexts& texts = *scratchTexts_;
    for (std::size_t i = 0; i < bound_.size(); ++i) {
      Bound& b = bound_[i];
      const std::string* text =
          i < texts.size() && texts[i].first == b.box->Name() ? &texts[i].second : nullptr;
      for (std::size_t k = 0; text == nullptr && k < texts.size(); ++k)
        if (texts[k].first == b.box->Name()) text = &texts[k].second;
      b.box->SetText(text != nullptr ? *text : std::string());
      b.loadedText = b.box->Text();
    }
    return;
  }
  SeedDataFolder(dataDir_, sheet_.samples);
  StoreOpening opening = RecordStore::Open(dataDir_, sheet_.workbook, sheet_.sheet);
  if (opening.imported) form_.ReportStoreError(OpeningNotice(opening));
  if (!opening.store) {
    for (Bound& b : bound_) {
      b.box->SetText("");
      b.loadedText.clear();
    }
    if (common::RecordNavigator* navigator = form_.Navigator()) navigator->SetPosition(-1, 0);
    form_.ReportStoreError(OpeningError(opening));
    return;
  }
  store_ = std::move(opening.store);
  stamp_ = Stamp();
  std::weak_ptr<bool> alive = alive_;
  form_.AddDataFile({store_->File(),
                     [this, alive] {
                       if (!alive.expired()) Refresh();
                     },
                     [this, alive] { return alive.expired() || WriteBack(); }});

  // A bound column the sheet lacks (an older workbook) is appended by the first save.
  if (store_->RecordCount() == 0) {
    form_.ReportStoreError(NoRowsMessage(*store_));
    Load(-1);
    return;
  }
  Load(0);
}

void FormBinding::Load(int row) {
  current_ = row;
  for (Bound& b : bound_) {
    // Looked up on every load: a version saved by another program may have moved a column.
    b.columnIndex = store_->ColumnIndex(b.column);
    std::string text =
        (row >= 0 && b.columnIndex >= 0) ? BoxText(store_->At(row, b.columnIndex)) : std::string();
    b.box->SetText(text);
    b.loadedText = std::move(text);
  }
  // A row left while saves are deferred shows what it was left with.
  for (const RowBoxes& kept : deferred_) {
    if (kept.row != row) continue;
    for (const auto& [box, text] : kept.texts) {
      for (Bound& b : bound_) {
        if (b.box->Name() != box) continue;
        b.box->SetText(text);
        b.loadedText = text;
      }
    }
  }
  if (common::RecordNavigator* navigator = form_.Navigator())
    navigator->SetPosition(row, RowCount());
}

void FormBinding::Move(common::NavigatorMove move) {
  if (!store_ || current_ < 0) return;
  // A refused write-back keeps the row and its boxes, so nothing typed is lost. The move is
  // reckoned after it: the row may have been found elsewhere in a version saved meanwhile.
  if (!WriteBack()) return;
  const int last = store_->RecordCount() - 1;
  int target = current_;
  switch (move) {
    case common::NavigatorMove::First:
      target = 0;
      break;
    case common::NavigatorMove::Previous:
      target = current_ > 0 ? current_ - 1 : 0;
      break;
    case common::NavigatorMove::Next:
      target = current_ < last ? current_ + 1 : last;
      break;
    case common::NavigatorMove::Last:
      target = last;
      break;
  }
  if (target != current_) Load(target);
}

bool FormBinding::WriteBack() {
  if (!store_ || current_ < 0) return true;
  if (deferring_) {
    auto kept = std::find_if(deferred_.begin(), deferred_.end(),
                             [&](const RowBoxes& r) { return r.row == current_; });
    if (kept == deferred_.end()) kept = deferred_.insert(deferred_.end(), {current_, {}});
    for (Bound& b : bound_) {
      if (b.box->Text() == b.loadedText) continue;
      auto text = std::find_if(kept->texts.begin(), kept->texts.end(),
                               [&](const auto& t) { return t.first == b.box->Name(); });
      if (text == kept->texts.end()) {
        kept->texts.emplace_back(b.box->Name(), b.box->Text());
      } else {
        text->second = b.box->Text();
      }
      b.loadedText = b.box->Text();
    }
    return true;
  }
  if (!deferred_.empty() && !SaveDeferred()) return false;
  std::vector<std::pair<std::string, Cell>> cells;
  std::vector<Bound*> written;
  for (Bound& b : bound_) {
    if (b.box->Text() == b.loadedText) continue;
    Cell cell = CellFromBox(b.box->Text());
    // A text that reads as the number the cell holds ("102.20" over 102.2) changes nothing.
    if (b.columnIndex >= 0 && cell == store_->At(current_, b.columnIndex)) {
      b.loadedText = b.box->Text();
      continue;
    }
    cells.emplace_back(b.column, std::move(cell));
    written.push_back(&b);
  }
  if (cells.empty()) return true;
  // The first save into a sheet that lacks bound columns appends all of them, typed or not.
  for (const Bound& b : bound_) {
    const bool named = std::any_of(cells.begin(), cells.end(),
                                   [&](const auto& cell) { return cell.first == b.column; });
    if (b.columnIndex < 0 && !named) cells.emplace_back(b.column, Cell{});
  }
  const SaveOutcome outcome = store_->Write(current_, cells);
  if (!outcome) {
    form_.ReportStoreError(SaveMessage(*store_, outcome));
    return false;
  }
  if (!outcome.addedColumns.empty())
    form_.ReportStoreNotice(ColumnsAddedNotice(*store_, outcome.addedColumns));
  bool kept = true;
  for (Bound* b : written) {
    const bool lost = std::any_of(outcome.columnsNotKept.begin(), outcome.columnsNotKept.end(),
                                  [&](const std::string& c) { return c == b->column; });
    if (lost) {
      kept = false;
      continue;
    }
    b->loadedText = b->box->Text();
  }
  for (Bound& b : bound_) b.columnIndex = store_->ColumnIndex(b.column);
  // Rows inserted, deleted or sorted by another program moved the row: the window follows it.
  const int landed = outcome.landedAt.front();
  if (landed != current_) {
    current_ = landed;
    if (common::RecordNavigator* navigator = form_.Navigator())
      navigator->SetPosition(current_, RowCount());
  }
  stamp_ = Stamp();
  // A typed box whose column found no place in the sheet is a row not kept: said, and the box
  // keeps its text.
  if (!kept) form_.ReportStoreError(ColumnsNotKeptMessage(*store_, outcome.columnsNotKept));
  return kept;
}

bool FormBinding::AddRows(const std::vector<RowCells>& rows, NewRows placement) {
  if (!store_) return false;
  if (placement == NewRows::Appended && !WriteBack()) return false;
  const SaveOutcome outcome =
      placement == NewRows::Appended ? store_->Append(rows) : store_->ReplaceRecords(rows);
  if (!outcome) {
    form_.ReportStoreError(SaveMessage(*store_, outcome));
    return false;
  }
  stamp_ = Stamp();
  if (!outcome.addedColumns.empty())
    form_.ReportStoreNotice(ColumnsAddedNotice(*store_, outcome.addedColumns));
  if (!outcome.columnsNotKept.empty())
    form_.ReportStoreError(ColumnsNotKeptMessage(*store_, outcome.columnsNotKept));
  const int rowsNow = store_->RecordCount();
  Load(rowsNow == 0
           ? -1
           : std::min(outcome.landedAt.empty() ? 0 : outcome.landedAt.front(), rowsNow - 1));
  return true;
}

FormBinding::BoxTexts FormBinding::RowTexts(int row) const {
  if (!store_ || row < 0 || row >= store_->RecordCount()) return {};
  return RowTexts(row, ColumnIndexes());
}

std::vector<FormBinding::BoxTexts> FormBinding::EveryRowTexts() const {
  std::vector<BoxTexts> rows;
  if (!store_) return rows;
  const std::vector<int> columns = ColumnIndexes();
  rows.reserve(static_cast<std::size_t>(store_->RecordCount()));
  for (int row = 0; row < store_->RecordCount(); ++row) rows.push_back(RowTexts(row, columns));
  return rows;
}

std::vector<int> FormBinding::ColumnIndexes() const {
  std::vector<int> columns;
  columns.reserve(bound_.size());
  for (const Bound& b : bound_) columns.push_back(store_->ColumnIndex(b.column));
  return columns;
}

FormBinding::BoxTexts FormBinding::RowTexts(int row, const std::vector<int>& columns) const {
  BoxTexts texts;
  texts.reserve(bound_.size());
  for (std::size_t i = 0; i < bound_.size(); ++i) {
    texts.emplace_back(bound_[i].box->Name(),
                       columns[i] >= 0 ? BoxText(store_->At(row, columns[i])) : "");
  }
  return texts;
}

bool FormBinding::SaveDeferred() {
  deferring_ = false;
  if (deferred_.empty()) return true;
  // The row on screen keeps what it shows until the window leaves it. Rows that could not be
  // saved stay kept in memory for the next write-back: nothing computed is dropped.
  if (!SaveRows(deferred_, false)) return false;
  deferred_.clear();
  return true;
}

bool FormBinding::SaveRows(const std::vector<RowBoxes>& rows, bool showCurrent) {
  if (!store_) return false;
  std::vector<RowEdit> edits;
  int currentEdit = -1;
  const std::vector<int> columns = ColumnIndexes();
  for (const RowBoxes& row : rows) {
    RowEdit edit{row.row, {}};
    for (std::size_t k = 0; k < row.texts.size(); ++k) {
      // Named, not a structured binding: a lambda below uses the box's name.
      const std::string& box = row.texts[k].first;
      const std::string& text = row.texts[k].second;
      // The texts come in the order of the bound boxes (RowTexts); any other order is looked up.
      std::size_t i = k;
      if (i >= bound_.size() || bound_[i].box->Name() != box) {
        i = static_cast<std::size_t>(
            std::find_if(bound_.begin(), bound_.end(),
                         [&](const Bound& b) { return b.box->Name() == box; }) -
            bound_.begin());
        if (i == bound_.size()) continue;
      }
      Cell cell = CellFromBox(text);
      if (columns[i] >= 0 && cell == store_->At(row.row, columns[i])) continue;
      edit.cells.emplace_back(bound_[i].column, std::move(cell));
    }
    if (edit.cells.empty()) continue;
    if (row.row == current_) currentEdit = static_cast<int>(edits.size());
    edits.push_back(std::move(edit));
  }
  if (edits.empty()) return true;
  // The first save into a sheet that lacks bound columns appends all of them.
  for (const Bound& b : bound_) {
    const bool named = std::any_of(edits.front().cells.begin(), edits.front().cells.end(),
                                   [&](const auto& cell) { return cell.first == b.column; });
    if (store_->ColumnIndex(b.column) < 0 && !named)
      edits.front().cells.emplace_back(b.column, Cell{});
  }
  const SaveOutcome outcome = store_->Save(edits);
  if (!outcome) {
    form_.ReportStoreError(SaveMessage(*store_, outcome));
    return false;
  }
  if (!outcome.addedColumns.empty())
    form_.ReportStoreNotice(ColumnsAddedNotice(*store_, outcome.addedColumns));
  stamp_ = Stamp();
  // The row on screen follows where its cells went, and shows them.
  if (currentEdit >= 0) {
    const int landed = outcome.landedAt[static_cast<std::size_t>(currentEdit)];
    if (showCurrent) {
      Load(landed);
    } else if (landed != current_) {
      current_ = landed;
      if (common::RecordNavigator* navigator = form_.Navigator())
        navigator->SetPosition(current_, RowCount());
    }
  }
  if (!outcome.columnsNotKept.empty()) {
    form_.ReportStoreError(ColumnsNotKeptMessage(*store_, outcome.columnsNotKept));
    return false;
  }
  return true;
}

FormBinding::FileStamp FormBinding::Stamp() const {
  struct stat status {};
  if (::stat(store_->File().c_str(), &status) != 0) return {};
  return {status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

bool FormBinding::Refresh() {
  if (!store_ || current_ < 0) return false;
  const FileStamp stamp = Stamp();
  if (stamp == stamp_) return false;
  for (const Bound& b : bound_) {
    if (b.box->Text() != b.loadedText) return false;
  }
  StoreOpening reopened = RecordStore::OpenFile(store_->File(), sheet_.sheet);
  if (!reopened.store) return false;
  store_ = std::move(reopened.store);
  stamp_ = stamp;
  const int rows = store_->RecordCount();
  Load(rows == 0 ? -1 : std::min(current_, rows - 1));
  return true;
}

}  // namespace orvandel::store
