#include "common/numbers/number.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace orvandel::common {
namespace {

// Steps through an entry text, passing over blanks, tabs and line feeds wherever they stand.
class EntryCursor {
 public:
  explicit EntryCursor(std::string_view text) : text_(text) { SkipBlanks(); }
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool AtEnd() const { return pos_ >= text_.size(); }
  void Advance() {
    ++pos_;
    SkipBlanks();
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n'))
      ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// The leading number of an entry, and whether it took the whole text: nothing but blanks after
// it, and a value within the range of a double.
struct EntryReading {
  double value = 0.0;
  bool whole = false;
};

// The integer after &H or &O; no digits read as 0.
EntryReading ReadRadixInteger(EntryCursor cursor, int radix) {
  double value = 0.0;
  bool anyDigit = false;
  while (DigitValue(cursor.Peek()) < radix) {
    value = value * radix + DigitValue(cursor.Peek());
    anyDigit = true;
    cursor.Advance();
  }
  if (!std::isfinite(value)) return {};
  return {value, anyDigit && cursor.AtEnd()};
}

// A finite value as its 15 significant decimal digits d0 d1 ... d14 and the power of ten of d0.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// Takes one unit from the last place of a string of decimal digits that is not all zeros.
void Decrement(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '0') {
      --*it;
      return;
    }
    *it = '9';
  }
}

// Rounded half away from zero, except next to the largest double: 1.7976931348623157E+308
// would round up to a decimal beyond the range of a double, which reads back as nothing, so the
// digits there are cut instead and the shown value stays one that can be typed back.
DecimalDigits FifteenDigits(double magnitude) {
  char buffer[40];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  double readBack = 0.0;
  const bool beyondRange = std::from_chars(buffer, result.ptr, readBack).ec != std::errc{};
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t e = text.find('e');
  DecimalDigits form;
  for (char c : text.substr(0, e))
    if (IsDigit(c)) form.digits += c;
  if (beyondRange) Decrement(form.digits);
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), form.exponent);
  return form;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

// Adds one unit in the last place of a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

EntryReading ReadEntry(std::string_view text);

}  // namespace

double ReadNumber(std::string_view text) {
  return ReadEntry(text).value;
}

bool ReadsWhole(std::string_view text) {
  if (text.find_first_not_of(" \t\n") == std::string_view::npos) return true;
  return ReadEntry(text).whole;
}

namespace {

EntryReading ReadEntry(std::string_view text) {
  EntryCursor cursor(text);
  if (cursor.Peek() == '&') {
    cursor.Advance();
    char prefix = cursor.Peek();
    cursor.Advance();
    if (prefix == 'H' || prefix == 'h') return ReadRadixInteger(cursor, 16);
    if (prefix == 'O' || prefix == 'o') return ReadRadixInteger(cursor, 8);
    return {};
  }

  // Gather the number in the plain form from_chars reads: [-]digits[.digits][e[-]digits].
  std::string number;
  if (cursor.Peek() == '-' || cursor.Peek() == '+') {
    if (cursor.Peek() == '-') number += '-';
    cursor.Advance();
  }
  const char separator = DecimalSeparator();
  bool anyDigit = false;
  bool pointSeen = false;
  for (;;) {
    char c = cursor.Peek();
    if (IsDigit(c)) {
      number += c;
      anyDigit = true;
    } else if (!pointSeen && (c == '.' || c == separator)) {
      number += '.';
      pointSeen = true;
    } else {
      break;
    }
    cursor.Advance();
  }
  if (!anyDigit) return {};

  // An exponent counts only when digits follow its letter and optional sign.
  if (char c = cursor.Peek(); c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    EntryCursor ahead = cursor;
    ahead.Advance();
    std::string exponent = "e";
    if (ahead.Peek() == '-' || ahead.Peek() == '+') {
      if (ahead.Peek() == '-') exponent += '-';
      ahead.Advance();
    }
    if (IsDigit(ahead.Peek())) {
      while (IsDigit(ahead.Peek())) {
        exponent += ahead.Peek();
        ahead.Advance();
      }
      number += exponent;
      cursor = ahead;
    }
  }

  double value = 0.0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // Out of the range of a double, in either direction, reads as 0 like any unreadable entry.
  if (result.ec != std::errc{}) return {};
  return {value, cursor.AtEnd()};
}

}  // namespace

bool IsBlank(std::string_view text) {
  return text.empty();
}

std::string FormatFixed(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::size_t point = pattern.find('.');
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);

  // The digits of the value scaled by 10^decimals, rounded half away from zero on the
  // 15-digit form, so that 2.675 (stored a hair below) still shows 2.68.
  std::string scaled = "0";
  if (value != 0.0) {
    DecimalDigits form = FifteenDigits(std::fabs(value));
    const int kept = form.exponent + decimals + 1;
    const int width = static_cast<int>(form.digits.size());
    if (kept == 0) {
      scaled = form.digits[0] >= '5' ? "1" : "0";
    } else if (kept >= width) {
      scaled = form.digits + std::string(static_cast<std::size_t>(kept - width), '0');
    } else if (kept > 0) {
      scaled = form.digits.substr(0, static_cast<std::size_t>(kept));
      if (form.digits[static_cast<std::size_t>(kept)] >= '5') Increment(scaled);
    }
  }
  if (scaled.size() < static_cast<std::size_t>(decimals) + 1)
    scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');

  const bool negative = value < 0 && scaled.find_first_not_of('0') != std::string::npos;
  std::string text = negative ? "-" : "";
  const std::size_t whole = scaled.size() - static_cast<std::size_t>(decimals);
  text.append(scaled, 0, whole);
  if (decimals > 0) {
    text += DecimalSeparator();
    text.append(scaled, whole);
  }
  return text;
}

std::string FormatGeneral(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0.0) return "0";
  DecimalDigits form = FifteenDigits(std::fabs(value));
  std::string digits = form.digits.substr(0, form.digits.find_last_not_of('0') + 1);
  const int e = form.exponent;
  const char separator = DecimalSeparator();

  std::string text = value < 0 ? "-" : "";
  if (e >= 15 || e < -5) {
    text += digits[0];
    if (digits.size() > 1) {
      text += separator;
      text.append(digits, 1);
    }
    text += e < 0 ? "E-" : "E+";
    int magnitude = e < 0 ? -e : e;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (e >= 0) {
    const auto whole = static_cast<std::size_t>(e) + 1;
    if (digits.size() <= whole) {
      text += digits + std::string(whole - digits.size(), '0');
    } else {
      text.append(digits, 0, whole);
      text += separator;
      text.append(digits, whole);
    }
  } else {
    text += '0';
    text += separator;
    text += std::string(static_cast<std::size_t>(-e - 1), '0');
    text += digits;
  }
  return text;
}

std::string FormatGeneral(const MaybeNumber& value) {
  return value ? FormatGeneral(*value) : std::string();
}

}  // namespace orvandel::common
