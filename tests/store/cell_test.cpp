#include "store/cell.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/numbers/number.h"

namespace orvandel::store {
namespace {

TEST(FileNumberText, ReadsBackAsTheSameDouble) {
  const double values[] = {0.1 + 0.2, 1e-7, -0.5, -1234.25, 42.0, 0.0, 1e300, 5e-324, 65536.5};
  for (double value : values) {
    SCOPED_TRACE(value);
    std::string text = FileNumberText(value);
    EXPECT_EQ(text.find(','), std::string::npos);
    std::optional<double> back = ReadFileNumber(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);
  }
  EXPECT_EQ(FileNumberText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(FileNumberText(42.0), "42");
  EXPECT_EQ(FileNumberText(-0.0), "0");
}

// Short decimals are read by one exact multiplication or division; every reading must be the
// correctly rounded one that from_chars gives, for short and long digits, signs, leading and
// trailing zeros and powers of ten near and past the exact ones.
TEST(ReadFileNumber, ReadsTheCorrectlyRoundedDouble) {
  std::mt19937_64 random(18);
  for (int i = 0; i < 200000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : (random() % 8 == 0 ? "+" : "");
    const int whole = static_cast<int>(random() % 12);
    const int fraction = static_cast<int>(random() % 12);
    for (int d = 0; d < whole; ++d) text += static_cast<char>('0' + random() % 10);
    if (fraction > 0 || whole == 0) text += '.';
    for (int d = 0; d < fraction || (whole == 0 && d == 0); ++d)
      text += static_cast<char>('0' + random() % 10);
    if (random() % 3 == 0) {
      text += random() % 2 == 0 ? "e" : "E-";
      text += std::to_string(random() % 30);
    }
    SCOPED_TRACE(text);
    const std::optional<double> read = ReadFileNumber(text);
    double expected = 0.0;
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), expected);
    ASSERT_EQ(ec, std::errc());
    ASSERT_EQ(end, text.data() + text.size());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0);
  }
}

TEST(ReadFileNumber, RefusesWhatIsNotOneDecimalNumber) {
  for (const char* text : {"", "inf", "nan", "0x10", "1,5", "2.5m", "1e", "--1", "."}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadFileNumber(text).has_value());
  }
  EXPECT_EQ(ReadFileNumber("0.123456789012345000001"), 0.123456789012345);
}

class CellFromBoxTest : public ::testing::Test {
 protected:
  void TearDown() override { common::SetDecimalSeparator('.'); }
};

TEST_F(CellFromBoxTest, NumbersMarksAndEmpty) {
  struct Case {
    const char* name;
    char separator;
    const char* text;
    Cell expected;
  };
  const Case cases[] = {
      {"integer", '.', "12", Cell::Number(12)},
      {"negative decimal", '.', "-0.75", Cell::Number(-0.75)},
      {"exponent", '.', "1E-07", Cell::Number(1e-7)},
      {"blanks around a number", '.', " 2.5 ", Cell::Number(2.5)},
      {"display comma", ',', "2,5", Cell::Number(2.5)},
      {"period with a comma display", ',', "2.5", Cell::Number(2.5)},
      {"comma without a comma display", '.', "2,5", Cell::Text("2,5")},
      {"critical depth above the banks", '.', "Yc>h", Cell::Text("Yc>h")},
      {"no Froude number", '.', "***", Cell::Text("***")},
      {"no flood plain", '.', "---", Cell::Text("---")},
      {"number with a unit", '.', "2.5m", Cell::Text("2.5m")},
      {"blanks only", '.', "  ", Cell::Text("  ")},
      {"infinity is text", '.', "inf", Cell::Text("inf")},
      {"empty", '.', "", Cell{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    common::SetDecimalSeparator(c.separator);
    EXPECT_EQ(CellFromBox(c.text), c.expected);
  }
}

TEST_F(CellFromBoxTest, BoxTextShowsNumbersAsGeneralFormat) {
  common::SetDecimalSeparator(',');
  EXPECT_EQ(BoxText(Cell::Number(0.1 + 0.2)), "0,3");
  EXPECT_EQ(BoxText(Cell::Number(-3)), "-3");
  EXPECT_EQ(BoxText(Cell::Text("Yc>h")), "Yc>h");
  EXPECT_EQ(BoxText(Cell{}), "");
  // The largest number a cell can hold shows as a text that reads back, in the box and in the
  // cell it goes back to.
  const std::string largest = BoxText(Cell::Number(std::numeric_limits<double>::max()));
  EXPECT_EQ(largest, "1,79769313486231E+308");
  EXPECT_EQ(common::ReadNumber(largest), 1.79769313486231e308);
  EXPECT_EQ(CellFromBox(largest), Cell::Number(1.79769313486231e308));
}

}  // namespace
}  // namespace orvandel::store
