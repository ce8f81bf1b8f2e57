#include "app/plots/plot_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvandel::app {

namespace {

// Length of the segment from a to b inside the box (Liang-Barsky clipping).
double LengthInside(QPointF a, QPointF b, const QRectF& box) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                       box.bottom() - a.y()};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return 0.0;  // parallel to this side and outside it
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return 0.0;
  }
  return (t1 - t0) * std::hypot(dx, dy);
}

// A box moved the least that puts it inside the frame (its top left kept when it is too large).
QRectF Inside(QRectF box, const QRectF& frame) {
  box.moveLeft(std::max(frame.left(), std::min(box.left(), frame.right() - box.width())));
  box.moveTop(std::max(frame.top(), std::min(box.top(), frame.bottom() - box.height())));
  return box;
}

double Overlap(const QRectF& box, const std::vector<QRectF>& taken) {
  double area = 0.0;
  for (const QRectF& other : taken) {
    const QRectF common = box.intersected(other);
    if (!common.isEmpty()) area += common.width() * common.height();
  }
  return area;
}

}  // namespace

double CoveredLength(const PixelLines& lines, const QRectF& box) {
  double length = 0.0;
  for (const std::vector<QPointF>& line : lines) {
    if (line.size() == 1) length += box.contains(line.front()) ? 1.0 : 0.0;
    for (std::size_t k = 1; k < line.size(); ++k) length += LengthInside(line[k - 1], line[k], box);
  }
  return length;
}

QRectF PlaceBeside(QPointF anchor, QSizeF size, double gap, const QRectF& frame,
                   const PixelLines& lines, const std::vector<QRectF>& taken) {
  const double w = size.width(), h = size.height();
  const double right = anchor.x() + gap, left = anchor.x() - gap - w, centre = anchor.x() - w / 2;
  const double above = anchor.y() - gap - h, below = anchor.y() + gap, middle = anchor.y() - h / 2;
  const QPointF corners[] = {
      {right, above},      {left, above},       {right, below},         {left, below},
      {right, middle},     {left, middle},      {centre, above},        {centre, below},
      {right, above - h},  {left, above - h},   {right, below + h},     {left, below + h},
      {centre, above - h}, {centre, below + h}, {right, above - 2 * h}, {left, below + 2 * h},
  };
  QRectF best;
  double fewest = std::numeric_limits<double>::infinity();
  for (const QPointF& corner : corners) {
    const QRectF box = Inside(QRectF(corner, size), frame);
    // A label over another text is worse than one over a line: its area counts as line length.
    const double cost = CoveredLength(lines, box) + Overlap(box, taken) / std::max(1.0, h) * 4.0;
    if (cost < fewest) fewest = cost, best = box;
    if (cost == 0.0) break;
  }
  return best;
}

}  // namespace orvandel::app
