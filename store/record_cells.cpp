#include "store/record_cells.h"

#include <algorithm>

namespace orvandel::store {

namespace {

template <typename P>
bool Before(const P& a, const P& b) {
  return a.record != b.record ? a.record < b.record : a.column < b.column;
}

}  // namespace

std::pair<std::uint32_t, std::uint32_t> RecordCells::Keep(std::string_view text) {
  const auto at = static_cast<std::uint32_t>(arena_.size());
  arena_.append(text);
  return {at, static_cast<std::uint32_t>(text.size())};
}

void RecordCells::AddNumber(int record, int column, double number) {
  Packed cell{static_cast<std::uint32_t>(record), static_cast<std::uint16_t>(column),
              Cell::Kind::Number, false, {}};
  cell.number = number;
  cells_.push_back(cell);
}

void RecordCells::AddKept(int record, int column, std::pair<std::uint32_t, std::uint32_t> kept) {
  Packed cell{static_cast<std::uint32_t>(record), static_cast<std::uint16_t>(column),
              Cell::Kind::Text, false, {}};
  cell.text = {kept.first, kept.second};
  cells_.push_back(cell);
}

void RecordCells::AddText(int record, int column, std::string_view text) {
  AddKept(record, column, Keep(text));
}

void RecordCells::Add(int record, int column, const Cell& cell) {
  if (cell.kind == Cell::Kind::Number) AddNumber(record, column, cell.number);
  if (cell.kind == Cell::Kind::Text) AddText(record, column, cell.text);
}

void RecordCells::AddEarliestEmptyText(int record, int column) {
  AddKept(record, column, {0, 0});
  cells_.back().earliest = true;
}

void RecordCells::Finish(int recordCount) {
  // Cells come sorted from a sheet whose rows and cells stand in order; any other order is
  // sorted keeping the order of the sheet among cells of one place, whose last one holds.
  if (!std::is_sorted(cells_.begin(), cells_.end(), Before<Packed>))
    std::stable_sort(cells_.begin(), cells_.end(), Before<Packed>);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].record >= static_cast<std::uint32_t>(std::max(recordCount, 0))) continue;
    const bool samePlace = kept > 0 && cells_[kept - 1].record == cells_[i].record &&
                           cells_[kept - 1].column == cells_[i].column;
    if (samePlace && cells_[i].earliest) continue;
    cells_[samePlace ? kept - 1 : kept++] = cells_[i];
  }
  cells_.resize(kept);
  cells_.shrink_to_fit();
}

Cell RecordCells::At(int record, int column) const {
  if (record < 0 || column < 0 || column > 0xFFFF) return {};
  if (!edited_.empty()) {
    auto it = edited_.find({record, column});
    if (it != edited_.end()) return it->second;
  }
  const Packed key{static_cast<std::uint32_t>(record), static_cast<std::uint16_t>(column),
                   Cell::Kind::Empty, false, {}};
  auto it = std::lower_bound(cells_.begin(), cells_.end(), key, Before<Packed>);
  if (it == cells_.end() || it->record != key.record || it->column != key.column) return {};
  if (it->kind == Cell::Kind::Number) return Cell::Number(it->number);
  return Cell::Text(arena_.substr(it->text.at, it->text.size));
}

void RecordCells::Set(int record, int column, Cell value) {
  edited_[{record, column}] = std::move(value);
}

}  // namespace orvandel::store
