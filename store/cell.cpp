#include "store/cell.h"

#include <array>
#include <charconv>
#include <cmath>

#include "common/number.h"

namespace orvandel::store {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Accepts [sign] digits [point digits] [e|E [sign] digits] with at least one mantissa digit, and
// nothing else; from_chars alone would also take "inf", "nan" and a hexadecimal form.
bool IsPlainDecimal(std::string_view text, char point) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == point) {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == text.size();
}

std::optional<double> ParseDecimal(std::string_view text, char point) {
  if (!IsPlainDecimal(text, point)) return std::nullopt;
  std::string normal(text);
  for (char& c : normal) {
    if (c == point) c = '.';
  }
  const char* first = normal.data();
  if (*first == '+') ++first;
  double value = 0.0;
  auto [end, ec] = std::from_chars(first, normal.data() + normal.size(), value);
  if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FileNumberText(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0.0) return "0";  // no "-0" in a workbook
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return "0";
  return {buffer.data(), end};
}

std::optional<double> ReadFileNumber(std::string_view text) {
  return ParseDecimal(TrimBlanks(text), '.');
}

std::string BoxText(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Number:
      return common::FormatGeneral(cell.number);
    case Cell::Kind::Text:
      return cell.text;
    case Cell::Kind::Empty:
      break;
  }
  return {};
}

Cell CellFromBox(std::string_view text) {
  if (text.empty()) return {};
  std::string_view core = TrimBlanks(text);
  if (auto value = ParseDecimal(core, '.')) return Cell::Number(*value);
  char separator = common::DecimalSeparator();
  if (separator != '.') {
    if (auto value = ParseDecimal(core, separator)) return Cell::Number(*value);
  }
  return Cell::Text(std::string(text));
}

}  // namespace orvandel::store
