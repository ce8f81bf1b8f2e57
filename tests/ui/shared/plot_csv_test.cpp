#include "ui/shared/plot_csv.h"

#include <gtest/gtest.h>

#include "common/numbers/number.h"

namespace orvandel::ui {
namespace {

TEST(CsvNumber, ShortestFormThatReadsBackWithAPeriodWhateverTheDisplay) {
  common::ScopedDecimalSeparator comma{','};
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.1, "0.1"},
               {1.1700000000000002, "1.1700000000000002"},
               {-0.0, "0"},
               {-2.5, "-2.5"},
               {100, "100"},
               {1e-7, "1e-07"},
               {1.0 / 3.0, "0.3333333333333333"}};
  for (const auto& c : cases) EXPECT_EQ(CsvNumber(c.value), c.text) << c.text;
}

// A rating table's depths are multiples of a step: the step's rounding error is not written.
TEST(RatingNumber, NineSignificantDigitsAtMost) {
  const std::pair<double, const char*> cases[] = {
      {0.084 + 6e-17, "0.084"},    {21 * 0.004, "0.084"}, {1.0 / 3.0, "0.333333333"},
      {123456.7891, "123456.789"}, {-0.0, "0"},           {2.5e-7, "2.5e-07"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(RatingNumber(value), text) << text;
}

TEST(PlotCsv, OneRowPerPointInDrawingOrderAndEmptyFroudeWhereThereIsNone) {
  PlotModel plot;
  plot.series = {{"seccion", "", SeriesRole::Ground, {{-1, 2}, {0, 0}, {1, 2}}},
                 {"agua", "", SeriesRole::Water, {{-0.5, 1}, {0.5, 1}}}};
  EXPECT_EQ(PlotCsv(plot),
            "serie,x_m,y_m\nseccion,-1,2\nseccion,0,0\nseccion,1,2\nagua,-0.5,1\nagua,0.5,1\n");
  RatingTable table{"", {{0.5, 1.25, 2, 4, 0.625, 0.25}, {1.5, 9, 6, 8, 1.5, std::nullopt}}};
  EXPECT_EQ(RatingCsv(table),
            "y_m,Q_m3s,A_m2,T_m,V_ms,Fr\n0.5,1.25,2,4,0.625,0.25\n1.5,9,6,8,1.5,\n");
}

}  // namespace
}  // namespace orvandel::ui
