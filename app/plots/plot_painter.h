// Draws a plot model with QPainter: axes with ticks and units, grid, the series in their roles'
// looks, the annotations with their values, a legend, and a section to scale where it fits.
// The same drawing serves the screen, the exported pictures and the printed page.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

#include "ui/shared/plot_model.h"

namespace orvandel::app {

// Where a plot model lies in a drawing area: the frame inside the margins, the data ranges it
// shows and the legend's box: in the corner of the frame where it hides no line, or else beside
// the frame on its right, the frame narrowed to make room.
class PlotLayout {
 public:
  PlotLayout(const ui::PlotModel& plot, const QRectF& area);

  const QRectF& Frame() const { return frame_; }
  const QRectF& Legend() const { return legend_; }  // empty when no series has a legend
  double FontPixels() const { return font_; }       // height of the type of ticks and labels
  QPointF ToPixel(const ui::PlotPoint& p) const;
  ui::PlotPoint ToData(const QPointF& pixel) const;
  // How many times the vertical scale is stretched against the horizontal one; 1 when drawn to
  // scale.
  double VerticalExaggeration() const { return exaggeration_; }
  double xMin, xMax, yMin, yMax;  // m

 private:
  void Fit(const ui::PlotModel& plot, const QRectF& frame);

  double font_ = 0.0;
  QRectF frame_;
  QRectF legend_;
  double exaggeration_ = 1.0;
};

// Where each annotation's text is set, in the order of the annotations: beside its point, over
// no line, no other label and not the legend where there is such a place. A label at a point
// that is not finite is not set (an empty box).
std::vector<QRectF> LabelBoxes(const ui::PlotModel& plot, const PlotLayout& layout);

// The plot model in the area, or the notice that there is nothing to draw when plot is null.
void PaintPlot(QPainter& painter, const QRectF& area, const ui::PlotModel* plot);

// "Superficie del agua: x = 3,00 m, y = 101,50 m" for the series point nearest to the pointer
// within a few pixels, otherwise the coordinates under it; empty outside the frame.
QString Readout(const ui::PlotModel& plot, const QRectF& area, const QPointF& pointer);

}  // namespace orvandel::app
