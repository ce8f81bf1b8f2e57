// One worksheet cell as the record store holds it, and the conversions between cells, the text
// of a bound box and the text of a number inside a workbook file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvandel::store {

struct Cell {
  enum class Kind : std::uint8_t { Empty, Number, Text };
  Kind kind = Kind::Empty;
  double number = 0.0;
  std::string text;

  static Cell Number(double value) { return {Kind::Number, value, {}}; }
  static Cell Text(std::string value) { return {Kind::Text, 0.0, std::move(value)}; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The shortest text that reads back as exactly the same double, with a period, whatever the
// user's locale ("0.30000000000000004", "1e-07", "-3", "12.5").
std::string FileNumberText(double value);

// Whether the whole text is one plain decimal with `point` as its separator: [sign] digits
// [point digits] [e|E [sign] digits], with at least one digit before the exponent, and nothing
// else (no blanks, and not "inf", "nan" or a hexadecimal form, which from_chars would take).
bool IsPlainDecimal(std::string_view text, char point);

// The number written in a workbook file: the whole text must be one decimal number with a period.
std::optional<double> ReadFileNumber(std::string_view text);

// What a bound box shows for a cell: a number as FormatGeneral gives it, a text as it stands, an
// empty cell as the empty text.
std::string BoxText(const Cell& cell);

// What a box's text becomes in its cell: a text that reads completely as a number (with a period
// or the display separator, blanks around it allowed) becomes a number, the empty text empties
// the cell, and any other text ("Yc>h", "***", "---", "2.5m") is kept as typed.
Cell CellFromBox(std::string_view text);

}  // namespace orvandel::store
