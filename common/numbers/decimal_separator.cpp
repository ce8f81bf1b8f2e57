// The display decimal separator: chosen once from the environment's numeric locale and held for
// the whole program. The C library's global locale is never changed, so every number written to
// a file stays locale-free.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/numbers/number.h"

namespace orvandel::common {
namespace {

std::atomic<char> displaySeparator{'.'};

// Languages whose customary decimal separator is the comma.
constexpr std::string_view commaLanguages[] = {
    "af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fo",
    "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka", "kk", "lt", "lv", "mk", "nb", "nl",
    "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi"};

// Territories that write the period although their language usually takes the comma.
constexpr std::string_view periodTerritories[] = {"es_MX", "es_US", "es_PR", "es_DO",
                                                  "es_GT", "es_HN", "es_NI", "es_PA",
                                                  "es_SV", "de_CH", "de_LI", "it_CH"};

char SeparatorByCustom(std::string_view name) {
  std::string_view base = name.substr(0, name.find_first_of(".@"));
  std::string_view language = base.substr(0, base.find('_'));
  if (std::ranges::find(periodTerritories, base) != std::end(periodTerritories)) return '.';
  if (std::ranges::find(commaLanguages, language) != std::end(commaLanguages)) return ',';
  return '.';
}

}  // namespace

char DecimalSeparator() {
  return displaySeparator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator) {
  displaySeparator.store(separator, std::memory_order_relaxed);
}

char DecimalSeparatorForLocale(std::string_view localeName) {
  if (localeName.empty() || localeName == "C" || localeName == "POSIX" ||
      localeName.substr(0, 2) == "C.")
    return '.';
  // A named std::locale is a separate object: building one leaves the global locale alone.
  try {
    const std::locale named{std::string(localeName)};
    const char point = std::use_facet<std::numpunct<char>>(named).decimal_point();
    if (point == '.' || point == ',') return point;
  } catch (const std::runtime_error&) {
    // Not installed on this machine: fall back to the language's custom.
  }
  return SeparatorByCustom(localeName);
}

char DecimalSeparatorFromEnvironment() {
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  const char separator = DecimalSeparatorForLocale(name);
  SetDecimalSeparator(separator);
  return separator;
}

}  // namespace orvandel::common
