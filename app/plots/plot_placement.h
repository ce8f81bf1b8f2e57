// Where the texts of a plot go so that they hide as little of the drawing as they can: how much
// of the drawn lines a box covers, and a place beside its point for each label that covers
// neither the lines nor the boxes already set (the legend, the labels before it).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace orvandel::app {

// The drawn series as pixel polylines, one per series.
using PixelLines = std::vector<std::vector<QPointF>>;

// Length, in pixels, of the lines that lie inside the box.
double CoveredLength(const PixelLines& lines, const QRectF& box);

// The box for a text of `size` next to `anchor`, `gap` pixels off it: of the places around the
// point (above right first, then the other sides, then further up and down) the first that covers
// no line and no box taken, else the one that covers least; always inside `frame`.
QRectF PlaceBeside(QPointF anchor, QSizeF size, double gap, const QRectF& frame,
                   const PixelLines& lines, const std::vector<QRectF>& taken);

}  // namespace orvandel::app
