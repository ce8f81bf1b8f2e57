#include "app/figures/illustrations.h"

#include <cmath>
#include <numbers>

#include "app/figures/illustrations_natural.h"
#include "app/figures/sketch.h"

namespace orvandel::app {

namespace {

// A prismatic channel in design units: bed width, side slope and bank height.
struct ChannelShape {
  double bed;
  double z;
  double height;
};

constexpr ChannelShape trapezoidShape{30, 0.75, 40};
constexpr ChannelShape triangleShape{0, 1.0, 40};
constexpr ChannelShape rectangleShape{40, 0, 40};

// The channel within its banks: bed at y = 10 centred on x = 50, water at 0.55 of the height.
void DrawChannel(QPainter& painter, const QRectF& area, const ChannelShape& shape) {
  Sketch sketch(painter, area, QRectF(-6, -4, 122, 64));
  const double bedY = 10;
  const double topY = bedY + shape.height;
  const double left = 50 - shape.bed / 2;
  const double right = 50 + shape.bed / 2;
  const double spread = shape.z * shape.height;
  const double depth = 0.5 * shape.height;
  const double waterY = bedY + depth;
  const double waterLeft = left - shape.z * depth;
  const double waterRight = right + shape.z * depth;

  sketch.Water({{waterLeft, waterY}, {left, bedY}, {right, bedY}, {waterRight, waterY}});
  sketch.Ground({{left - spread - 6, topY},
                 {left - spread, topY},
                 {left, bedY},
                 {right, bedY},
                 {right + spread, topY},
                 {right + spread + 6, topY}});
  sketch.Surface(waterLeft, waterRight, waterY, 50 + (waterRight - 50) * 0.45);

  if (shape.bed > 0) sketch.DimensionH(left, right, bedY - 5, QStringLiteral("B"));
  sketch.DimensionV(50, bedY, waterY, QStringLiteral("y"));
  sketch.DimensionH(waterLeft, waterRight, waterY + 6, QStringLiteral("T"), true);
  // The bank height is measured beside the channel, from the bed level carried outwards.
  const double hX = right + spread + 9;
  sketch.Dashed(right, bedY, hX + 2, bedY);
  sketch.DimensionV(hX, bedY, topY, QStringLiteral("h"));
  if (shape.z > 0) {
    const double markY = waterY + depth * 0.3;
    sketch.SlopeMark(right + shape.z * (markY - bedY), markY, 0.25 * shape.height, shape.z, true);
  }
}

// The channel overflowing onto a flood-plain strip on each side: the main channel of bank height
// h, the strips at bank level, and the overall width of the flood zone at that level.
void DrawFloodPlainChannel(QPainter& painter, const QRectF& area, const ChannelShape& shape) {
  Sketch sketch(painter, area, QRectF(-10, -6, 156, 92));
  const double bedY = 10;
  const double bankY = bedY + 0.8 * shape.height;
  const double over = 14;
  const double waterY = bankY + over;
  const double centre = 68;
  const double left = centre - shape.bed / 2;
  const double right = centre + shape.bed / 2;
  const double spread = shape.z * (bankY - bedY);
  const double zoneLeft = left - spread - 30;
  const double zoneRight = right + spread + 30;
  const double wall = 16;  // the outer walls rise at 45 degrees

  sketch.Water({{zoneLeft - over, waterY},
                {zoneLeft, bankY},
                {left - spread, bankY},
                {left, bedY},
                {right, bedY},
                {right + spread, bankY},
                {zoneRight, bankY},
                {zoneRight + over, waterY}});
  sketch.Ground({{zoneLeft - wall, bankY + wall},
                 {zoneLeft, bankY},
                 {left - spread, bankY},
                 {left, bedY},
                 {right, bedY},
                 {right + spread, bankY},
                 {zoneRight, bankY},
                 {zoneRight + wall, bankY + wall}});
  sketch.Surface(zoneLeft - over, zoneRight + over, waterY, right + spread + 15);
  sketch.Dashed(left - spread, bankY, right + spread, bankY);

  if (shape.bed > 0) sketch.DimensionH(left, right, bedY - 5, QStringLiteral("B"));
  sketch.DimensionV(centre + 5, bedY, bankY, QStringLiteral("h"), true);
  sketch.DimensionV(centre + 11, bedY, waterY, QStringLiteral("y"));
  sketch.Dashed(zoneLeft, bankY, zoneLeft, waterY + 12);
  sketch.Dashed(zoneRight, bankY, zoneRight, waterY + 12);
  sketch.DimensionH(zoneLeft, zoneRight, waterY + 9, QStringLiteral("Ancho zona"), true);
  if (shape.z > 0) {
    const double markY = bedY + (bankY - bedY) * 0.3;
    sketch.SlopeMark(left - shape.z * (markY - bedY), markY, (bankY - bedY) * 0.4, shape.z, false);
  }
}

// A circular conduit of diameter D flowing part full at fill = y / D.
void DrawPipe(QPainter& painter, const QRectF& area, double fill) {
  Sketch sketch(painter, area, QRectF(-14, -4, 128, 108));
  const double cx = 55;
  const double cy = 50;
  const double r = 40;
  const double waterY = cy - r + 2 * r * fill;
  // The wetted segment below the chord at waterY.
  const double halfAngle = std::acos((cy - waterY) / r);
  QList<QPointF> segment;
  constexpr int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const double angle = -std::numbers::pi / 2 - halfAngle + 2 * halfAngle * i / steps;
    segment.append({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  sketch.Water(segment);
  const double halfChord = r * std::sin(halfAngle);
  sketch.Surface(cx - halfChord, cx + halfChord, waterY, cx + halfChord * 0.5);

  QPainter& p = sketch.Painter();
  const QPointF centre = sketch.At(cx, cy);
  const double radius = sketch.At(cx + r, cy).x() - centre.x();
  p.setPen(QPen(groundColor, std::max(2.0, sketch.FontPixels() / 4)));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(groundColor, 1.0));
  p.drawEllipse(centre, radius * 1.06, radius * 1.06);

  sketch.Dashed(cx, cy + r, cx - r - 8, cy + r);
  sketch.Dashed(cx, cy - r, cx - r - 8, cy - r);
  sketch.DimensionV(cx - r - 6, cy - r, cy + r, QStringLiteral("D"), true);
  sketch.DimensionV(cx - halfChord * 0.3, cy - r, waterY, QStringLiteral("y"));
  sketch.DimensionH(cx - halfChord, cx + halfChord, waterY + 6, QStringLiteral("T"), true);
}

}  // namespace

void DrawIllustration(QPainter& painter, Illustration illustration, const QRectF& area) {
  painter.save();
  switch (illustration) {
    case Illustration::Trapezoid:
      DrawChannel(painter, area, trapezoidShape);
      break;
    case Illustration::Triangle:
      DrawChannel(painter, area, triangleShape);
      break;
    case Illustration::Rectangle:
      DrawChannel(painter, area, rectangleShape);
      break;
    case Illustration::TrapezoidFloodPlain:
      DrawFloodPlainChannel(painter, area, trapezoidShape);
      break;
    case Illustration::TriangleFloodPlain:
      DrawFloodPlainChannel(painter, area, triangleShape);
      break;
    case Illustration::RectangleFloodPlain:
      DrawFloodPlainChannel(painter, area, rectangleShape);
      break;
    case Illustration::PipeLow:
      DrawPipe(painter, area, 0.22);
      break;
    case Illustration::PipeHalf:
      DrawPipe(painter, area, 0.42);
      break;
    case Illustration::PipeHigh:
      DrawPipe(painter, area, 0.72);
      break;
    case Illustration::NaturalSection:
      DrawNaturalSection(painter, area);
      break;
    case Illustration::CompositeSection:
      DrawCompositeSection(painter, area, true);
      break;
    case Illustration::CompositeNoFloodPlain:
      DrawCompositeSection(painter, area, false);
      break;
    case Illustration::LongitudinalProfile:
      DrawLongitudinalProfile(painter, area);
      break;
    case Illustration::Emblem:
      DrawEmblem(painter, area);
      break;
    case Illustration::None:
      break;
  }
  painter.restore();
}

}  // namespace orvandel::app
