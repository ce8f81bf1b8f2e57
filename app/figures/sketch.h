// Drawing aids shared by the illustrations: a design space in which y grows upwards, mapped
// into the picture box with its proportions kept, and the usual marks of a hydraulics sketch
// (hatched ground, water, the surface triangle, dimension lines).
#pragma once

#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace orvandel::app {

class Sketch {
 public:
  // design: the part of the design space to show (x to the right, y upwards).
  Sketch(QPainter& painter, const QRectF& area, const QRectF& design);

  QPointF At(double x, double y) const;
  QPainter& Painter() { return painter_; }
  double FontPixels() const { return fontPixels_; }

  // The boundary of the ground, traced with the ground on the right-hand side (left to right
  // along a channel): a heavy line hatched on the ground's side.
  void Ground(const QList<QPointF>& boundary);
  void Water(const QList<QPointF>& outline);
  // The free surface from x1 to x2 at level y, with the inverted triangle over xMark.
  void Surface(double x1, double x2, double y, double xMark);
  // labelAt: where along the line the label stands, 0 at x1 to 1 at x2.
  void DimensionH(double x1, double x2, double y, const QString& label, bool labelAbove = false,
                  double labelAt = 0.5);
  void DimensionV(double x, double y1, double y2, const QString& label, bool labelLeft = false);
  void Dashed(double x1, double y1, double x2, double y2);
  void Line(double x1, double y1, double x2, double y2, double widthPixels = 1.0);
  // A symbol (italic, bold) or a short note, centred on the design point.
  void Symbol(double x, double y, const QString& text);
  void Note(double x, double y, const QString& text, Qt::Alignment alignment = Qt::AlignCenter);
  // The bank slope as 1 vertical to z horizontal, on the leg from (x, y) of the bank that rises
  // by rise to the right (towards positive x) when toRight, else to the left.
  void SlopeMark(double x, double y, double rise, double z, bool toRight);

 private:
  void Arrow(QPointF from, QPointF to);
  void DimensionLine(QPointF a, QPointF b);
  QFont SymbolFont() const;
  void TextAt(QPointF centre, const QString& text, const QFont& font, Qt::Alignment alignment);

  QPainter& painter_;
  QRectF design_;
  double scale_ = 1.0;
  QPointF origin_;
  double fontPixels_ = 10.0;
};

inline const QColor groundColor{90, 60, 30};
inline const QColor waterColor{170, 210, 240};
inline const QColor surfaceColor{20, 90, 170};
inline const QColor dimensionColor{40, 40, 40};

}  // namespace orvandel::app
