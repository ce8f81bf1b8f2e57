// The cells of a sheet's records, packed: one small entry per cell that holds something (its
// record, its column, its kind and either its number or where its text lies in one text arena),
// sorted by record and column. A 10,000-row sheet of 56 columns so takes some 16 bytes a cell
// instead of a string and a vector per record. Cells set after reading go to a small overlay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/cell.h"

namespace orvandel::store {

class RecordCells {
 public:
  // ---- Filling, in the order the cells stand in the sheet ----
  void Reserve(std::size_t cells) { cells_.reserve(cells); }
  std::size_t Size() const { return cells_.size(); }
  std::size_t Capacity() const { return cells_.capacity(); }
  // A text kept in the arena once, for cells to refer to (a shared string).
  std::pair<std::uint32_t, std::uint32_t> Keep(std::string_view text);
  std::string_view Kept(std::pair<std::uint32_t, std::uint32_t> kept) const {
    return std::string_view(arena_).substr(kept.first, kept.second);
  }
  void AddNumber(int record, int column, double number);
  void AddText(int record, int column, std::string_view text);
  void AddKept(int record, int column, std::pair<std::uint32_t, std::uint32_t> kept);
  void Add(int record, int column, const Cell& cell);
  // An empty text that stood before every other cell of the sheet, though added last: any
  // other cell at its place replaces it.
  void AddEarliestEmptyText(int record, int column);
  // The cells of a later stretch of the sheet, filled apart, taken as they are (not copied):
  // their own texts come along, and the texts they refer to (kept) are this arena's already.
  void Append(RecordCells&& later);
  // Ends the filling: a later cell at the place of an earlier one replaces it, and the records
  // from `recordCount` on are dropped.
  void Finish(int recordCount);

  // ---- Reading and editing ----
  // Empty when the record or the column holds nothing.
  Cell At(int record, int column) const;
  void Set(int record, int column, Cell value);

 private:
  struct Packed {
    std::uint32_t record;
    std::uint16_t column;
    Cell::Kind kind;
    std::uint8_t flags;  // earliest, ownText
    union {
      double number;
      struct {
        std::uint32_t at;
        std::uint32_t size;
      } text;
    };
  };

  static constexpr std::uint8_t earliest = 1;
  static constexpr std::uint8_t ownText = 2;  // a text added, not one kept for cells to share

  // A later stretch's cells, kept apart while the stretches follow each other in order.
  struct Block {
    std::vector<Packed> cells;
    std::string arena;  // their own texts
  };
  void Flatten();
  Cell CellOf(const Packed& cell, const std::string& ownArena) const;

  std::vector<Packed> cells_;
  std::string arena_;
  std::vector<Block> later_;
  std::map<std::pair<int, int>, Cell> edited_;  // set after reading, by record and column
};

}  // namespace orvandel::store
