#include "store/cell.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/numbers/number.h"

namespace orvandel::store {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal of at most 15 significant digits (so its digits are a double exactly) and a power of
// ten up to 22 (exact too) is one multiplication or division, rounded once, as a correctly
// rounded reading gives it; false for any other, left to from_chars.
bool ReadExactly(std::string_view text, char point, double& value) {
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++i;
  std::uint64_t digits = 0;
  int significant = 0;
  int exponent = 0;
  bool fraction = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == point) {
      fraction = true;
      continue;
    }
    if (digits != 0 || text[i] != '0') ++significant;
    if (significant > 15) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (fraction) --exponent;
  }
  if (i < text.size()) {
    ++i;
    const bool down = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    int written = 0;
    for (; i < text.size(); ++i) {
      written = written * 10 + (text[i] - '0');
      if (written > 400) return false;
    }
    exponent += down ? -written : written;
  }
  if (exponent < -22 || exponent > 22) return false;
  const auto mantissa = static_cast<double>(digits);
  value = exponent < 0 ? mantissa / powers[-exponent] : mantissa * powers[exponent];
  if (negative) value = -value;
  return true;
}

std::optional<double> ParseDecimal(std::string_view text, char point) {
  if (!IsPlainDecimal(text, point)) return std::nullopt;
  if (double value = 0.0; ReadExactly(text, point, value)) return value;
  // from_chars reads a period only; a text with one is read where it stands.
  std::string normal;
  if (point != '.') {
    normal.assign(text);
    for (char& c : normal) {
      if (c == point) c = '.';
    }
    text = normal;
  }
  const char* first = text.data();
  if (*first == '+') ++first;
  double value = 0.0;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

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
