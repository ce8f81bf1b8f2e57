#include "store/xlsx/record_cells.h"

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
  Packed cell{static_cast<std::uint32_t>(record),
              static_cast<std::uint16_t>(column),
              Cell::Kind::Number,
              0,
              {}};
  cell.number = number;
  cells_.push_back(cell);
}

void RecordCells::AddKept(int record, int column, std::pair<std::uint32_t, std::uint32_t> kept) {
  Packed cell{static_cast<std::uint32_t>(record),
              static_cast<std::uint16_t>(column),
              Cell::Kind::Text,
              0,
              {}};
  cell.text = {kept.first, kept.second};
  cells_.push_back(cell);
}

void RecordCells::AddText(int record, int column, std::string_view text) {
  AddKept(record, column, Keep(text));
  cells_.back().flags |= ownText;
}

void RecordCells::Add(int record, int column, const Cell& cell) {
  if (cell.kind == Cell::Kind::Number) AddNumber(record, column, cell.number);
  if (cell.kind == Cell::Kind::Text) AddText(record, column, cell.text);
}

void RecordCells::AddEarliestEmptyText(int record, int column) {
  AddKept(record, column, {0, 0});
  cells_.back().flags |= earliest;
}

void RecordCells::Append(RecordCells&& later) {
  later.Flatten();
  if (!later.cells_.empty()) later_.push_back({std::move(later.cells_), std::move(later.arena_)});
  later = RecordCells{};
}

// The later blocks copied into the first, their own texts moved along with their arenas.
void RecordCells::Flatten() {
  for (Block& block : later_) {
    const auto shift = static_cast<std::uint32_t>(arena_.size());
    arena_.append(block.arena);
    for (Packed cell : block.cells) {
      if ((cell.flags & ownText) != 0) cell.text.at += shift;
      cells_.push_back(cell);
    }
    block = Block{};
  }
  later_.clear();
}

void RecordCells::Finish(int recordCount) {
  const auto limit = static_cast<std::uint32_t>(std::max(recordCount, 0));
  // Mostly each place holds one cell, in order, and no record lies past the last: the blocks
  // stay as they are.
  auto inOrder = [&](const std::vector<Packed>& cells, const Packed* before) {
    if (cells.empty()) return true;
    if ((before != nullptr && !Before(*before, cells.front())) || cells.back().record >= limit)
      return false;
    return std::adjacent_find(cells.begin(), cells.end(), [](const Packed& a, const Packed& b) {
             return !Before(a, b);
           }) == cells.end();
  };
  bool ordered = inOrder(cells_, nullptr);
  const Packed* last = cells_.empty() ? nullptr : &cells_.back();
  for (const Block& block : later_) {
    ordered = ordered && inOrder(block.cells, last);
    if (!block.cells.empty()) last = &block.cells.back();
  }
  if (ordered) return;
  // Any other order is sorted keeping the order of the sheet among cells of one place, whose
  // last one holds.
  Flatten();
  if (!std::is_sorted(cells_.begin(), cells_.end(), Before<Packed>))
    std::stable_sort(cells_.begin(), cells_.end(), Before<Packed>);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].record >= limit) continue;
    const bool samePlace = kept > 0 && cells_[kept - 1].record == cells_[i].record &&
                           cells_[kept - 1].column == cells_[i].column;
    if (samePlace && (cells_[i].flags & earliest) != 0) continue;
    cells_[samePlace ? kept - 1 : kept++] = cells_[i];
  }
  cells_.resize(kept);
  cells_.shrink_to_fit();
}

Cell RecordCells::CellOf(const Packed& cell, const std::string& ownArena) const {
  if (cell.kind == Cell::Kind::Number) return Cell::Number(cell.number);
  const std::string& arena = (cell.flags & ownText) != 0 ? ownArena : arena_;
  return Cell::Text(arena.substr(cell.text.at, cell.text.size));
}

Cell RecordCells::At(int record, int column) const {
  if (record < 0 || column < 0 || column > 0xFFFF) return {};
  if (!edited_.empty()) {
    auto it = edited_.find({record, column});
    if (it != edited_.end()) return it->second;
  }
  const Packed key{static_cast<std::uint32_t>(record),
                   static_cast<std::uint16_t>(column),
                   Cell::Kind::Empty,
                   0,
                   {}};
  // The block holding the place: the last one starting at or before it.
  const std::vector<Packed>* cells = &cells_;
  const std::string* arena = &arena_;
  for (const Block& block : later_) {
    if (Before(key, block.cells.front())) break;
    cells = &block.cells;
    arena = &block.arena;
  }
  auto it = std::lower_bound(cells->begin(), cells->end(), key, Before<Packed>);
  if (it == cells->end() || it->record != key.record || it->column != key.column) return {};
  return CellOf(*it, *arena);
}

void RecordCells::Set(int record, int column, Cell value) {
  edited_[{record, column}] = std::move(value);
}

}  // namespace orvandel::store
