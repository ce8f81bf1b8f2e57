#include "ui/shared/plot_look.h"

#include <cmath>

#include "common/numbers/number.h"

namespace orvandel::ui {

Rgb ColourOf(SeriesRole role) {
  switch (role) {
    case SeriesRole::Ground:
      return {110, 70, 30};
    case SeriesRole::Water:
      return {20, 90, 220};
    case SeriesRole::Critical:
      return {210, 30, 30};
    case SeriesRole::Normal:
      return {20, 140, 60};
    case SeriesRole::Bankfull:
      return {90, 90, 90};
    case SeriesRole::FloodPlain:
      return {120, 140, 20};
    case SeriesRole::Scour:
      return {150, 60, 140};
    case SeriesRole::Survey:
      return {60, 60, 60};
    case SeriesRole::StandardStep:
      return {230, 130, 0};
    case SeriesRole::Band:
      return {120, 170, 235};
  }
  return {0, 0, 0};
}

Rgb ColourOf(const PlotSeries& series) {
  if (series.shade <= 0) return ColourOf(series.role);
  static constexpr Rgb palette[] = {{230, 130, 0},  {150, 60, 140}, {0, 160, 160}, {200, 40, 90},
                                    {100, 160, 30}, {120, 80, 200}, {180, 150, 0}, {0, 110, 120}};
  constexpr int count = sizeof palette / sizeof palette[0];
  return palette[(series.shade - 1) % count];
}

namespace {

std::string ValueText(double value) {
  if (value == 0.0 || std::abs(value) >= 0.1) return common::FormatFixed(value, "0.00");
  const int digits = 2 - static_cast<int>(std::floor(std::log10(std::abs(value))));
  const double scale = std::pow(10.0, digits);
  return common::FormatGeneral(std::round(value * scale) / scale);
}

}  // namespace

std::string AnnotationText(const PlotAnnotation& annotation) {
  std::string text = annotation.label;
  if (annotation.value) {
    text += " = " + ValueText(*annotation.value);
    if (!annotation.unit.empty()) text += ' ' + annotation.unit;
  }
  return text;
}

}  // namespace orvandel::ui
