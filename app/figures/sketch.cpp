#include "app/figures/sketch.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace orvandel::app {

Sketch::Sketch(QPainter& painter, const QRectF& area, const QRectF& design)
    : painter_(painter), design_(design) {
  const QRectF inner = area.adjusted(4, 4, -4, -4);
  scale_ = std::min(inner.width() / design.width(), inner.height() / design.height());
  const double width = design.width() * scale_;
  const double height = design.height() * scale_;
  origin_ = QPointF(inner.left() + (inner.width() - width) / 2,
                    inner.top() + (inner.height() - height) / 2);
  fontPixels_ = std::clamp(std::min(area.width(), area.height()) / 18.0, 7.0, 16.0);
}

QPointF Sketch::At(double x, double y) const {
  return {origin_.x() + (x - design_.left()) * scale_,
          origin_.y() + (design_.bottom() - y) * scale_};
}

void Sketch::Ground(const QList<QPointF>& boundary) {
  if (boundary.size() < 2) return;
  QPolygonF line;
  for (const QPointF& p : boundary) line << At(p.x(), p.y());
  const double tick = std::max(3.0, fontPixels_ * 0.55);
  painter_.setPen(QPen(groundColor, 1.0));
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    const QPointF a = line[i];
    const QPointF b = line[i + 1];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (length <= 0) continue;
    const QPointF along((b.x() - a.x()) / length, (b.y() - a.y()) / length);
    // On the screen y grows downwards, so the ground's side is the left-hand normal.
    const QPointF outside(-along.y(), along.x());
    const QPointF slant = (outside * 0.8 - along * 0.6) * tick;
    for (double s = tick * 0.5; s < length; s += tick)
      painter_.drawLine(a + along * s, a + along * s + slant);
  }
  painter_.setPen(QPen(groundColor, std::max(2.0, fontPixels_ / 5), Qt::SolidLine, Qt::RoundCap,
                       Qt::RoundJoin));
  painter_.drawPolyline(line);
}

void Sketch::Water(const QList<QPointF>& outline) {
  QPolygonF shape;
  for (const QPointF& p : outline) shape << At(p.x(), p.y());
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(waterColor);
  painter_.drawPolygon(shape);
  painter_.setBrush(Qt::NoBrush);
}

void Sketch::Surface(double x1, double x2, double y, double xMark) {
  painter_.setPen(QPen(surfaceColor, std::max(1.5, fontPixels_ / 7)));
  painter_.drawLine(At(x1, y), At(x2, y));
  const QPointF tip = At(xMark, y);
  const double half = fontPixels_ * 0.45;
  QPolygonF mark;
  mark << tip << QPointF(tip.x() - half, tip.y() - half * 1.6)
       << QPointF(tip.x() + half, tip.y() - half * 1.6);
  painter_.setPen(QPen(surfaceColor, 1.0));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPolygon(mark);
}

void Sketch::Arrow(QPointF from, QPointF to) {
  const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
  if (length <= 0) return;
  const QPointF along((to.x() - from.x()) / length, (to.y() - from.y()) / length);
  const QPointF across(-along.y(), along.x());
  const double head = std::min(fontPixels_ * 0.5, length / 2.5);
  QPolygonF tip;
  tip << to << to - along * head + across * head * 0.4 << to - along * head - across * head * 0.4;
  painter_.setBrush(dimensionColor);
  painter_.drawPolygon(tip);
  painter_.setBrush(Qt::NoBrush);
}

void Sketch::DimensionLine(QPointF a, QPointF b) {
  painter_.setPen(QPen(dimensionColor, 1.0));
  painter_.drawLine(a, b);
  Arrow((a + b) / 2, a);
  Arrow((a + b) / 2, b);
}

QFont Sketch::SymbolFont() const {
  QFont font = painter_.font();
  font.setPixelSize(static_cast<int>(fontPixels_));
  font.setItalic(true);
  font.setBold(true);
  return font;
}

void Sketch::DimensionH(double x1, double x2, double y, const QString& label, bool labelAbove,
                        double labelAt) {
  const QPointF a = At(x1, y);
  const QPointF b = At(x2, y);
  DimensionLine(a, b);
  const QPointF centre =
      a + (b - a) * labelAt + QPointF(0, (labelAbove ? -0.75 : 0.8) * fontPixels_);
  painter_.setPen(dimensionColor);
  TextAt(centre, label, SymbolFont(), Qt::AlignCenter);
}

void Sketch::DimensionV(double x, double y1, double y2, const QString& label, bool labelLeft) {
  const QPointF a = At(x, y1);
  const QPointF b = At(x, y2);
  DimensionLine(a, b);
  const QPointF side((labelLeft ? -0.3 : 0.3) * fontPixels_, 0);
  painter_.setPen(dimensionColor);
  TextAt((a + b) / 2 + side, label, SymbolFont(),
         (labelLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void Sketch::Dashed(double x1, double y1, double x2, double y2) {
  painter_.setPen(QPen(dimensionColor, 1.0, Qt::DashLine));
  painter_.drawLine(At(x1, y1), At(x2, y2));
}

void Sketch::Line(double x1, double y1, double x2, double y2, double widthPixels) {
  painter_.setPen(QPen(dimensionColor, widthPixels));
  painter_.drawLine(At(x1, y1), At(x2, y2));
}

void Sketch::Symbol(double x, double y, const QString& text) {
  painter_.setPen(dimensionColor);
  TextAt(At(x, y), text, SymbolFont(), Qt::AlignCenter);
}

void Sketch::Note(double x, double y, const QString& text, Qt::Alignment alignment) {
  QFont font = painter_.font();
  font.setPixelSize(static_cast<int>(std::max(7.0, fontPixels_ * 0.8)));
  painter_.setPen(dimensionColor);
  TextAt(At(x, y), text, font, alignment);
}

void Sketch::SlopeMark(double x, double y, double rise, double z, bool toRight) {
  // Legs: up by rise from the bank point, then across by z*rise to meet the bank again.
  const double run = z * rise * (toRight ? 1 : -1);
  painter_.setPen(QPen(dimensionColor, 1.0));
  painter_.drawLine(At(x, y), At(x, y + rise));
  painter_.drawLine(At(x, y + rise), At(x + run, y + rise));
  Note(x - (toRight ? 1 : -1) * rise * 0.25, y + rise / 2, QStringLiteral("1"));
  Symbol(x + run / 2, y + rise + rise * 0.45, QStringLiteral("z"));
}

void Sketch::TextAt(QPointF centre, const QString& text, const QFont& font,
                    Qt::Alignment alignment) {
  painter_.setFont(font);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text);
  const double height = metrics.height();
  double left = centre.x() - width / 2;
  if (alignment & Qt::AlignLeft) left = centre.x();
  if (alignment & Qt::AlignRight) left = centre.x() - width;
  painter_.drawText(QRectF(left, centre.y() - height / 2, width + 1, height), Qt::AlignCenter,
                    text);
}

}  // namespace orvandel::app
