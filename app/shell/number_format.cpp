#include "app/shell/number_format.h"

#include <clocale>

#include "common/numbers/number.h"

namespace orvandel::app {

char UseNumberFormatOf(const QLocale& locale) {
  std::setlocale(LC_NUMERIC, "C");
  const char separator = locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
  common::SetDecimalSeparator(separator);
  return separator;
}

}  // namespace orvandel::app
