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
// &H and &O introduce hexadecimal and octal integers. A text without a leading number reads 0.
// The display decimal separator is also accepted when it is not the period, so that a result
// shown with a comma reads back as the same number.
double ReadNumber(std::string_view text);

// True only for the empty text: a box holding blanks is not blank.
bool IsBlank(std::string_view text);

// The value rounded to the decimals of the pattern ("0.00" or "0.000"), halves away from zero on
// its 15-significant-digit decimal form, with the display decimal separator.
std::string FormatFixed(double value, std::string_view pattern);

// Up to 15 significant digits, no trailing zeros, the display decimal separator.
std::string FormatGeneral(double value);
// A value never set shows as the empty text.
std::string FormatGeneral(const MaybeNumber& value);

// The decimal separator shown to the user, held for the whole program.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
// Takes the separator from the environment's numeric locale (LC_ALL, then LC_NUMERIC, then LANG)
// without touching the C library's global locale. Returns the separator chosen.
char DecimalSeparatorFromEnvironment();

}  // namespace orvandel::common
