#include "ui/shared/plot_csv.h"

#include <array>
#include <charconv>

#include "ui/shared/csv_cell.h"

namespace orvandel::ui {

std::string CsvNumber(double value) {
  if (value == 0.0) return "0";
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc{}) return "";
  return std::string(buffer.data(), end);
}

std::string RatingNumber(double value) {
  if (value == 0.0) return "0";
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::general, 9);
  if (error != std::errc{}) return "";
  return std::string(buffer.data(), end);
}

std::string PlotCsv(const PlotModel& plot) {
  std::string out = "serie,x_m,y_m\n";
  for (const PlotSeries& series : plot.series) {
    for (const PlotPoint& point : series.points) {
      out += CsvCell(series.name, '.') + ',' + CsvNumber(point.x) + ',' + CsvNumber(point.y) + '\n';
    }
  }
  return out;
}

std::string RatingCsv(const RatingTable& table) {
  std::string out = "y_m,Q_m3s,A_m2,T_m,V_ms,Fr\n";
  for (const RatingRow& row : table.rows) {
    for (double value : {row.y, row.Q, row.A, row.T, row.V}) out += RatingNumber(value) + ',';
    if (row.Fr) out += RatingNumber(*row.Fr);
    out += '\n';
  }
  return out;
}

}  // namespace orvandel::ui
