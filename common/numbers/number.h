// Number entry and display shared by every window: reading a number from a box, recognising a
// blank box, and writing a working number back as text with the user's decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvandel::common {

// A working value that may never have been set; it displays as the empty text.
using MaybeNumber = std::optional<double>;

// Reads the longest leading number of the text and ignores the rest; never fails. Blanks, tabs
// and line feeds are skipped anywhere; one period is the decimal point; E or D start an exponent;
// &H and &O introduce hexadecimal and octal integers. A text without a leading number reads 0,
// and so does a number too large or too small for a double.
// The display decimal separator is also accepted when it is not the period, so that a result
// shown with a comma reads back as the same number.
double ReadNumber(std::string_view text);

// True when ReadNumber takes the whole text: a number with nothing but blanks around it, within
// the range of a double; also for a text of blanks alone, which says nothing to read. "3,3" with
// a period as separator, "12 m" and "abc" do not read whole (they read 3, 12 and 0).
bool ReadsWhole(std::string_view text);

// True only for the empty text: a box holding blanks is not blank.
bool IsBlank(std::string_view text);

// The value rounded to the decimals of the pattern ("0.00" or "0.000"), halves away from zero on
// its 15-significant-digit decimal form, with the display decimal separator. A value that rounds
// to zero carries no minus sign.
std::string FormatFixed(double value, std::string_view pattern);

// Up to 15 significant digits, no trailing zeros, the display decimal separator. Magnitudes from
// 1E-05 up to 15 integer digits are written out in full; others as mantissa and exponent
// ("1,5E+15", "2E-06"). Like FormatFixed, the text always reads back through ReadNumber: next to
// the largest double the last digit is cut rather than rounded up beyond the range.
std::string FormatGeneral(double value);
// A value never set shows as the empty text.
std::string FormatGeneral(const MaybeNumber& value);

// The decimal separator shown to the user, held for the whole program ('.' until set).
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// The separator of a numeric locale name such as "es_ES.UTF-8": the installed locale's own when
// it is a period or a comma, otherwise what the language and territory customarily use.
char DecimalSeparatorForLocale(std::string_view localeName);
// Takes the separator from the environment's numeric locale (LC_ALL, then LC_NUMERIC, then LANG)
// and holds it, without touching the C library's global locale. Returns the separator chosen.
char DecimalSeparatorFromEnvironment();

// Holds another display separator while it lives and restores the previous one after.
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char separator) : previous_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~ScopedDecimalSeparator() { SetDecimalSeparator(previous_); }
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

 private:
  char previous_;
};

}  // namespace orvandel::common
