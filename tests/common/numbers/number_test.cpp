#include "common/numbers/number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

namespace orvandel::common {
namespace {

struct ReadCase {
  const char* name;
  std::string text;
  double period;  // read under a period locale
  double comma;   // read under a comma locale
};

TEST(ReadNumber, ReadsTheLeadingNumberUnderEitherSeparator) {
  const ReadCase cases[] = {
      {"trailing unit ignored", "2.5m", 2.5, 2.5},
      {"leading letter reads 0", "m2.5", 0, 0},
      {"leading blanks skipped", "  3", 3, 3},
      {"exponent E", "1e2", 100, 100},
      {"exponent D with sign", "1d-2", 0.01, 0.01},
      {"blank between digits", "1 5", 15, 15},
      {"tab and line feed between digits", "\t4\n2", 42, 42},
      {"blanks around sign and point", "- 2 . 5", -2.5, -2.5},
      {"plus sign", "+2.5", 2.5, 2.5},
      {"double sign reads 0", "--5", 0, 0},
      {"no whole part", ".5", 0.5, 0.5},
      {"point without decimals", "5.", 5, 5},
      {"second point ends the number", "1.2.3", 1.2, 1.2},
      {"exponent letter without digits", "1e", 1, 1},
      {"exponent sign without digits", "1e+x", 1, 1},
      {"exponent then text", "2E+1x", 20, 20},
      {"decimal comma", "0,015", 0, 0.015},
      {"result shown with a comma", "5,390", 5, 5.39},
      {"comma then period", "1,5.3", 1, 1.5},
      {"period then comma", "1.5,3", 1.5, 1.5},
      {"hexadecimal", "&H1F", 31, 31},
      {"hexadecimal lower case with blank", "&h f f", 255, 255},
      {"octal", "&O17", 15, 15},
      {"octal stops at 8", "&O18", 1, 1},
      {"prefix without digits", "&H", 0, 0},
      {"unknown prefix", "&X1", 0, 0},
      {"empty text", "", 0, 0},
      {"one blank", " ", 0, 0},
      {"beyond the largest double", "1e400", 0, 0},
      {"below the smallest double", "1e-400", 0, 0},
      {"many digits", "12345678901234567890", 12345678901234567890.0, 12345678901234567890.0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ScopedDecimalSeparator period('.');
      EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.period);
    }
    {
      ScopedDecimalSeparator comma(',');
      EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.comma);
    }
  }
}

// Whether the reading took the whole text, which the windows flag when it did not.
TEST(ReadsWhole, OnlyANumberWithNothingElseReadsWhole) {
  struct WholeCase {
    const char* name;
    std::string text;
    bool period;  // under a period locale
    bool comma;   // under a comma locale
  };
  const WholeCase cases[] = {
      {"plain number", "3.3", true, true},
      {"decimal comma", "3,3", false, true},
      {"blanks around and inside", " - 2 . 5 ", true, true},
      {"exponent", "1e2", true, true},
      {"exponent letter without digits", "1e", false, false},
      {"trailing unit", "12 m", false, false},
      {"letters", "abc", false, false},
      {"sign alone", "-", false, false},
      {"hexadecimal", "&H1F", true, true},
      {"octal stops at 8", "&O18", false, false},
      {"prefix without digits", "&H", false, false},
      {"beyond the largest double", "1e400", false, false},
      {"empty text", "", true, true},
      {"blanks alone", "  ", true, true},
  };
  for (const WholeCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ScopedDecimalSeparator period('.');
      EXPECT_EQ(ReadsWhole(c.text), c.period);
    }
    {
      ScopedDecimalSeparator comma(',');
      EXPECT_EQ(ReadsWhole(c.text), c.comma);
    }
  }
}

TEST(IsBlank, OnlyTheEmptyTextIsBlank) {
  EXPECT_TRUE(IsBlank(""));
  EXPECT_FALSE(IsBlank(" "));
  EXPECT_FALSE(IsBlank("0"));
}

struct FixedCase {
  const char* name;
  double value;
  const char* pattern;
  const char* shown;  // with the period; the comma case swaps the separator
};

std::string WithComma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

TEST(FormatFixed, RoundsHalvesAwayFromZeroOnFifteenDigits) {
  const FixedCase cases[] = {
      {"one half", 0.5, "0.000", "0.500"},
      {"two and a half", 2.5, "0.00", "2.50"},
      {"stored just below the half", 2.675, "0.00", "2.68"},
      {"half a thousandth", 0.0005, "0.000", "0.001"},
      {"just below half a thousandth", 0.00049, "0.000", "0.000"},
      {"binary half rounds up", 0.125, "0.00", "0.13"},
      {"negative half", -0.125, "0.00", "-0.13"},
      {"negative stored below the half", -2.675, "0.00", "-2.68"},
      {"carry into the whole part", 0.995, "0.00", "1.00"},
      {"carry adds a digit", 9.9995, "0.000", "10.000"},
      {"negative rounding to zero", -0.004, "0.00", "0.00"},
      {"negative zero", -0.0, "0.00", "0.00"},
      {"tiny", 1e-300, "0.000", "0.000"},
      {"bank-full discharge", 5.39, "0.000", "5.390"},
      {"no grouping of thousands", 1234567.891, "0.00", "1234567.89"},
      {"large", 1e20, "0.00", "100000000000000000000.00"},
      {"beyond fifteen digits", 123456789012345678.0, "0.00", "123456789012346000.00"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ScopedDecimalSeparator period('.');
      EXPECT_EQ(FormatFixed(c.value, c.pattern), c.shown);
    }
    {
      ScopedDecimalSeparator comma(',');
      EXPECT_EQ(FormatFixed(c.value, c.pattern), WithComma(c.shown));
    }
  }
}

TEST(FormatFixed, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), "0.00"), "NaN");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), "0.00"), "-Inf");
}

// A result written into a box that is also an entry must read back as the number shown.
TEST(FormatFixed, EveryShownResultReadsBackAsShown) {
  using limits = std::numeric_limits<double>;
  std::vector<double> values = {
      0.5,         2.5,  2.675, 0.0005,        -2.675,           5.39,
      1234567.891, 1e12, 1e308, limits::max(), limits::lowest(), limits::denorm_min()};
  for (int i = -500; i <= 500; ++i) values.push_back(i * 0.01337 + i * i * 0.0009);
  for (char separator : {'.', ','}) {
    ScopedDecimalSeparator held(separator);
    for (const char* pattern : {"0.00", "0.000"}) {
      const double halfStep = std::string_view(pattern) == "0.00" ? 0.005 : 0.0005;
      for (double value : values) {
        const std::string shown = FormatFixed(value, pattern);
        SCOPED_TRACE(shown);
        const double read = ReadNumber(shown);
        EXPECT_EQ(FormatFixed(read, pattern), shown);
        EXPECT_LE(std::fabs(read - value), halfStep * (1 + 1e-9) + std::fabs(value) * 1e-14);
      }
    }
  }
}

struct GeneralCase {
  const char* name;
  double value;
  const char* shown;
};

TEST(FormatGeneral, FifteenDigitsWithoutTrailingZeros) {
  const GeneralCase cases[] = {
      {"zero", 0.0, "0"},
      {"negative zero", -0.0, "0"},
      {"whole", 100.0, "100"},
      {"decimals", 5.39, "5.39"},
      {"negative", -2.5, "-2.5"},
      {"binary noise removed", 0.1 + 0.2, "0.3"},
      {"fifteen digits", 1.0 / 3.0, "0.333333333333333"},
      {"largest written out", 123456789012345.0, "123456789012345"},
      {"sixteen integer digits", 1e15, "1E+15"},
      {"rounds up to sixteen digits", 999999999999999.9, "1E+15"},
      {"exponent with decimals", 1.5e15, "1.5E+15"},
      {"three-digit exponent", 1e300, "1E+300"},
      {"smallest written out", 1e-5, "0.00001"},
      {"below that", 9.99e-6, "9.99E-06"},
      // Rounding the largest doubles up would leave the range and read back as 0.
      {"largest double", std::numeric_limits<double>::max(), "1.79769313486231E+308"},
      {"most negative double", std::numeric_limits<double>::lowest(), "-1.79769313486231E+308"},
      {"rounds up within the range", 1.797693134862309e308, "1.79769313486231E+308"},
      {"smallest normal", std::numeric_limits<double>::min(), "2.2250738585072E-308"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
  };
  for (const GeneralCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (char separator : {'.', ','}) {
      ScopedDecimalSeparator held(separator);
      const std::string expected = separator == '.' ? c.shown : WithComma(c.shown);
      EXPECT_EQ(FormatGeneral(c.value), expected);
      EXPECT_NEAR(ReadNumber(expected), c.value, std::fabs(c.value) * 1e-14);
    }
  }
}

TEST(FormatGeneral, ValueNeverSetShowsEmpty) {
  EXPECT_EQ(FormatGeneral(MaybeNumber{}), "");
  EXPECT_EQ(FormatGeneral(MaybeNumber{2.5}), "2.5");
}

TEST(DecimalSeparator, FromTheLocaleName) {
  const std::pair<const char*, char> cases[] = {
      {"", '.'},
      {"C", '.'},
      {"POSIX", '.'},
      {"C.UTF-8", '.'},
      {"en_US.UTF-8", '.'},
      {"en_GB", '.'},
      {"ja_JP.UTF-8", '.'},
      {"es_ES.UTF-8", ','},
      {"es_ES@euro", ','},
      {"es_AR.UTF-8", ','},
      {"fr_FR", ','},
      {"de_DE.UTF-8", ','},
      {"pt_BR.UTF-8", ','},
      {"ru_RU.UTF-8", ','},
      {"es_MX.UTF-8", '.'},
      {"de_CH.UTF-8", '.'},
  };
  for (const auto& [name, separator] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DecimalSeparatorForLocale(name), separator);
  }
}

// Sets the locale variables for one case and puts the previous ones back.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : variables_) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(variables_[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(variables_[i]);
      }
    }
  }
  const char* variables_[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::vector<std::optional<std::string>> saved_;
  ScopedDecimalSeparator restore_{'.'};
};

TEST_F(LocaleEnvironment, FollowsThePosixOrderAndHoldsTheSeparator) {
  struct Case {
    const char* name;
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char separator;
  };
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, '.'},
      {"LANG alone", nullptr, nullptr, "es_ES.UTF-8", ','},
      {"LC_NUMERIC over LANG", nullptr, "en_US.UTF-8", "es_ES.UTF-8", '.'},
      {"LC_ALL over both", "fr_FR.UTF-8", "en_US.UTF-8", "C", ','},
      {"empty LC_ALL is unset", "", "de_DE.UTF-8", "C", ','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* values[] = {c.lcAll, c.lcNumeric, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        setenv(variables_[i], values[i], 1);
      } else {
        unsetenv(variables_[i]);
      }
    }
    EXPECT_EQ(DecimalSeparatorFromEnvironment(), c.separator);
    EXPECT_EQ(DecimalSeparator(), c.separator);
  }
  // Reading the environment leaves the C library's own numeric locale alone.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_TRUE(std::locale() == std::locale::classic());
}

}  // namespace
}  // namespace orvandel::common
