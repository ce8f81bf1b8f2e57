#include "store/cell.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/number.h"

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
