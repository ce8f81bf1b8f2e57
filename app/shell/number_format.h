// The user's number format for the display: the decimal separator the desktop's regional
// settings give, while the C library's numeric locale stays "C" so that every number in files
// and in the computations keeps the period.
#pragma once

#include <QLocale>

namespace orvandel::app {

// Holds the locale's separator for the windows (a comma or a period; anything else shows as a
// period) and puts the C library's numeric locale back to "C". Returns the separator held.
char UseNumberFormatOf(const QLocale& locale);

}  // namespace orvandel::app
