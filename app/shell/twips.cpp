#include "app/shell/twips.h"

#include <cmath>

namespace orvandel::app {

double PixelsPerTwip(double logicalDpi) {
  if (!(logicalDpi > 0.0)) logicalDpi = 96.0;
  return logicalDpi / 96.0 / twipsPerPixelAt96Dpi;
}

int TwipsToPixels(int twips, double pixelsPerTwip) {
  return static_cast<int>(std::lround(twips * pixelsPerTwip));
}

QRect TwipsToPixels(const common::Geometry& geometry, double pixelsPerTwip) {
  const int left = TwipsToPixels(geometry.left, pixelsPerTwip);
  const int top = TwipsToPixels(geometry.top, pixelsPerTwip);
  const int right = TwipsToPixels(geometry.left + geometry.width, pixelsPerTwip);
  const int bottom = TwipsToPixels(geometry.top + geometry.height, pixelsPerTwip);
  return QRect(left, top, right - left, bottom - top);
}

QColor ToQColor(const common::Color& color, const QPalette& palette) {
  switch (color.system) {
    case common::SystemColor::WindowBackground:
      return palette.color(QPalette::Base);
    case common::SystemColor::WindowText:
      return palette.color(QPalette::Text);
    case common::SystemColor::ButtonFace:
      return palette.color(QPalette::Button);
    case common::SystemColor::None:
      break;
  }
  return QColor(color.r, color.g, color.b);
}

}  // namespace orvandel::app
