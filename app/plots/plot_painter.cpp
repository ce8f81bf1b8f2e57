#include "app/plots/plot_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/plots/plot_placement.h"
#include "common/numbers/number.h"
#include "ui/shared/plot_look.h"
#include "ui/shared/plot_texts.h"

namespace orvandel::app {

namespace {

// Margins around the frame, as fractions of the drawing's height, and the text sizes.
constexpr double fontFraction = 0.022;
constexpr double titleFontFraction = 0.028;
// A section is drawn to scale unless that would leave it thinner than this share of the frame.
constexpr double maxEqualScaleStretch = 8.0;
constexpr double pickRadius_px = 8.0;

// Latin text set without shaping keeps "fi" two letters, so that the words of an exported or
// printed plot can be searched and copied.
QFont PixelFont(double pixels, bool bold = false) {
  QFont font;
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setFamilies(
      {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
  font.setPixelSize(std::max(8, static_cast<int>(std::lround(pixels))));
  font.setBold(bold);
  return font;
}

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// A tick step of 1, 2 or 5 times a power of ten giving about `count` ticks over the span.
double TickStep(double span, int count) {
  const double raw = span / count;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  return (norm < 1.5 ? 1.0 : norm < 3.5 ? 2.0 : norm < 7.5 ? 5.0 : 10.0) * magnitude;
}

// The multiples of step from low to high, counted rather than summed: far from zero a step
// smaller than the spacing of numbers there would never move a running sum on. At most a few
// dozen, whatever the step.
std::vector<double> Ticks(double low, double high, double step) {
  constexpr int maxTicks = 40;
  std::vector<double> ticks;
  if (!(step > 0.0) || !std::isfinite(low) || !std::isfinite(high)) return ticks;
  const double first = std::ceil(low / step);
  for (int k = 0; k < maxTicks; ++k) {
    const double value = (first + k) * step;
    if (value > high) break;
    if (!ticks.empty() && value <= ticks.back()) break;
    ticks.push_back(value);
  }
  return ticks;
}

QString TickText(double value, double step) {
  const double rounded = std::round(value / step) * step;
  return FromUtf8(common::FormatGeneral(std::abs(rounded) < step * 1e-9 ? 0.0 : rounded));
}

QColor QColorOf(ui::SeriesRole role, int shade = 0) {
  ui::PlotSeries series;
  series.role = role;
  series.shade = shade;
  const ui::Rgb rgb = ui::ColourOf(series);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

struct Look {
  QColor color;
  double width;  // in font heights' tenths
  Qt::PenStyle style;
};

Look LookOf(ui::SeriesRole role, int shade) {
  switch (role) {
    case ui::SeriesRole::Ground:
      return {QColorOf(role), 2.4, Qt::SolidLine};
    case ui::SeriesRole::Water:
      return {QColorOf(role, shade), 2.4, Qt::SolidLine};
    case ui::SeriesRole::Critical:
      return {QColorOf(role), 1.6, Qt::DashLine};
    case ui::SeriesRole::Normal:
      return {QColorOf(role), 1.6, Qt::DashDotLine};
    case ui::SeriesRole::Bankfull:
      return {QColorOf(role), 1.4, Qt::DotLine};
    case ui::SeriesRole::FloodPlain:
      return {QColorOf(role), 2.0, Qt::SolidLine};
    case ui::SeriesRole::Scour:
      return {QColorOf(role), 1.8, Qt::DashLine};
    case ui::SeriesRole::Survey:
      return {QColorOf(role), 1.0, Qt::SolidLine};
    case ui::SeriesRole::StandardStep:
      return {QColorOf(role), 2.0, Qt::DashLine};
    case ui::SeriesRole::Band:
      return {QColorOf(role), 0.6, Qt::SolidLine};
  }
  return {Qt::black, 1.0, Qt::SolidLine};
}

QPen PenOf(const ui::PlotSeries& series, double unit) {
  const Look look = LookOf(series.role, series.shade);
  QPen pen(look.color, std::max(1.0, look.width * unit), look.style);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void Bounds(const ui::PlotModel& plot, double& x0, double& x1, double& y0, double& y1) {
  x0 = y0 = std::numeric_limits<double>::infinity();
  x1 = y1 = -std::numeric_limits<double>::infinity();
  for (const ui::PlotSeries& series : plot.series) {
    for (const ui::PlotPoint& p : series.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  }
  if (!std::isfinite(x0)) x0 = y0 = 0.0, x1 = y1 = 1.0;
  // An empty span (a single level) still gets a metre around it.
  if (x1 - x0 <= 0.0) x0 -= 0.5, x1 += 0.5;
  if (y1 - y0 <= 0.0) y0 -= 0.5, y1 += 0.5;
  const double padX = 0.05 * (x1 - x0), padY = 0.08 * (y1 - y0);
  x0 -= padX, x1 += padX, y0 -= padY, y1 += padY;
}

// Widens one range about its centre to span `span`.
void Widen(double& low, double& high, double span) {
  const double centre = (low + high) / 2.0;
  low = centre - span / 2.0;
  high = centre + span / 2.0;
}

// The series as the drawing puts them on the page.
PixelLines LinesOf(const ui::PlotModel& plot, const PlotLayout& layout) {
  PixelLines lines;
  for (const ui::PlotSeries& series : plot.series) {
    std::vector<QPointF>& line = lines.emplace_back();
    for (const ui::PlotPoint& p : series.points)
      if (std::isfinite(p.x) && std::isfinite(p.y)) line.push_back(layout.ToPixel(p));
  }
  return lines;
}

// The series the legend names: the first of each legend text.
std::vector<const ui::PlotSeries*> LegendEntries(const ui::PlotModel& plot) {
  std::vector<const ui::PlotSeries*> entries;
  for (const ui::PlotSeries& series : plot.series) {
    const bool seen = std::any_of(entries.begin(), entries.end(), [&](const ui::PlotSeries* e) {
      return e->legend == series.legend;
    });
    if (!seen && !series.legend.empty()) entries.push_back(&series);
  }
  return entries;
}

constexpr double legendLine = 1.4;    // font heights from one entry to the next
constexpr double legendSample = 2.2;  // font heights of line drawn before each entry

QSizeF LegendSize(const std::vector<const ui::PlotSeries*>& entries, double font) {
  const QFontMetricsF metrics(PixelFont(font));
  double widest = 0;
  for (const ui::PlotSeries* e : entries)
    widest = std::max(widest, metrics.horizontalAdvance(FromUtf8(e->legend)));
  return {widest + (legendSample + 1.1) * font, legendLine * font * entries.size() + font * 0.5};
}

// The corner of the frame where a box hides least of the lines; lower right first.
QRectF QuietestCorner(const PixelLines& lines, const QRectF& f, QSizeF size, double margin,
                      double& covered) {
  const double left = f.left() + margin, right = f.right() - size.width() - margin;
  const double top = f.top() + margin, bottom = f.bottom() - size.height() - margin;
  const QPointF corners[] = {{right, bottom}, {right, top}, {left, bottom}, {left, top}};
  QRectF best;
  covered = std::numeric_limits<double>::infinity();
  for (const QPointF& corner : corners) {
    const QRectF box(corner, size);
    const double hidden = CoveredLength(lines, box);
    if (hidden < covered) covered = hidden, best = box;
  }
  return best;
}

}  // namespace

PlotLayout::PlotLayout(const ui::PlotModel& plot, const QRectF& area)
    : font_(area.height() * fontFraction) {
  const double font = font_;
  const QRectF frame = area.adjusted(font * 6.0, font * 3.2, -font * 1.5, -font * 4.0);
  Fit(plot, frame);
  const std::vector<const ui::PlotSeries*> entries = LegendEntries(plot);
  if (entries.empty()) return;
  const QSizeF size = LegendSize(entries, font);
  const double margin = font * 0.5;
  double covered = 0.0;
  legend_ = QuietestCorner(LinesOf(plot, *this), frame_, size, margin, covered);
  // Where every corner hides a line, the legend stands beside the frame, unless that would
  // leave the frame less than half the drawing's width.
  const QRectF narrowed = frame.adjusted(0, 0, -(size.width() + margin), 0);
  if (covered > 0.0 && narrowed.width() >= area.width() / 2) {
    Fit(plot, narrowed);
    legend_ = QRectF(QPointF(frame_.right() + margin, frame_.top()), size);
  }
}

void PlotLayout::Fit(const ui::PlotModel& plot, const QRectF& frame) {
  frame_ = frame;
  exaggeration_ = 1.0;
  Bounds(plot, xMin, xMax, yMin, yMax);
  const double sx = frame_.width() / (xMax - xMin), sy = frame_.height() / (yMax - yMin);
  const double stretch = std::max(sx, sy) / std::min(sx, sy);
  if (plot.equalScale && stretch <= maxEqualScaleStretch) {
    // One metre across as long as one metre up: the range with the finer scale is widened.
    if (sx < sy) {
      Widen(yMin, yMax, frame_.height() / sx);
    } else {
      Widen(xMin, xMax, frame_.width() / sy);
    }
  } else if (plot.equalScale) {
    exaggeration_ = sy / sx;
  }
}

QPointF PlotLayout::ToPixel(const ui::PlotPoint& p) const {
  return {frame_.left() + (p.x - xMin) / (xMax - xMin) * frame_.width(),
          frame_.bottom() - (p.y - yMin) / (yMax - yMin) * frame_.height()};
}

ui::PlotPoint PlotLayout::ToData(const QPointF& pixel) const {
  return {xMin + (pixel.x() - frame_.left()) / frame_.width() * (xMax - xMin),
          yMin + (frame_.bottom() - pixel.y()) / frame_.height() * (yMax - yMin)};
}

namespace {

void PaintAxes(QPainter& painter, const ui::PlotModel& plot, const PlotLayout& layout,
               double font) {
  const QRectF& frame = layout.Frame();
  painter.setFont(PixelFont(font));
  const QFontMetricsF metrics(painter.font());
  const QPen grid(QColor(225, 225, 225), 1.0);
  const QPen axis(Qt::black, std::max(1.0, font / 12.0));

  const double xStep = TickStep(layout.xMax - layout.xMin, 8);
  for (const double x : Ticks(layout.xMin, layout.xMax, xStep)) {
    const double px = layout.ToPixel({x, 0}).x();
    painter.setPen(grid);
    painter.drawLine(QPointF(px, frame.top()), QPointF(px, frame.bottom()));
    painter.setPen(axis);
    painter.drawLine(QPointF(px, frame.bottom()), QPointF(px, frame.bottom() + font * 0.4));
    const QString text = TickText(x, xStep);
    painter.drawText(QPointF(px - metrics.horizontalAdvance(text) / 2, frame.bottom() + font * 1.5),
                     text);
  }
  const double yStep = TickStep(layout.yMax - layout.yMin, 6);
  for (const double y : Ticks(layout.yMin, layout.yMax, yStep)) {
    const double py = layout.ToPixel({0, y}).y();
    painter.setPen(grid);
    painter.drawLine(QPointF(frame.left(), py), QPointF(frame.right(), py));
    painter.setPen(axis);
    painter.drawLine(QPointF(frame.left() - font * 0.4, py), QPointF(frame.left(), py));
    const QString text = TickText(y, yStep);
    painter.drawText(
        QPointF(frame.left() - font * 0.6 - metrics.horizontalAdvance(text), py + font * 0.35),
        text);
  }
  painter.setPen(axis);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);

  const QString xTitle = FromUtf8(plot.xTitle);
  painter.drawText(QPointF(frame.center().x() - metrics.horizontalAdvance(xTitle) / 2,
                           frame.bottom() + font * 3.0),
                   xTitle);
  painter.save();
  painter.translate(frame.left() - font * 4.8, frame.center().y());
  painter.rotate(-90);
  const QString yTitle = FromUtf8(plot.yTitle);
  painter.drawText(QPointF(-metrics.horizontalAdvance(yTitle) / 2, 0), yTitle);
  painter.restore();
}

// A closed polygon through the series' points.
QPainterPath Polygon(const ui::PlotSeries& series, const PlotLayout& layout) {
  QPainterPath path;
  if (series.points.empty()) return path;
  path.moveTo(layout.ToPixel(series.points.front()));
  for (std::size_t k = 1; k < series.points.size(); ++k)
    path.lineTo(layout.ToPixel(series.points[k]));
  path.closeSubpath();
  return path;
}

// The water of a cross-section: what the outline and the flood-plain strip hold below the water
// surface, shaded (one opaque tint, so where the two overlap it is not darker).
void PaintWaterBody(QPainter& painter, const ui::PlotModel& plot, const PlotLayout& layout) {
  const auto water = std::find_if(plot.series.begin(), plot.series.end(), [](const auto& series) {
    return series.role == ui::SeriesRole::Water && !series.points.empty();
  });
  if (water == plot.series.end()) return;
  const double surface = layout.ToPixel(water->points.front()).y();
  const QRectF& frame = layout.Frame();
  painter.save();
  painter.setClipRect(QRectF(QPointF(frame.left(), surface), frame.bottomRight()),
                      Qt::IntersectClip);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(205, 226, 250));
  for (const ui::PlotSeries& series : plot.series) {
    if (series.role == ui::SeriesRole::Ground || series.role == ui::SeriesRole::FloodPlain)
      painter.drawPath(Polygon(series, layout));
  }
  painter.restore();
}

void PaintSeries(QPainter& painter, const ui::PlotModel& plot, const PlotLayout& layout,
                 double font) {
  painter.save();
  painter.setClipRect(layout.Frame());
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (plot.equalScale) PaintWaterBody(painter, plot, layout);
  for (const ui::PlotBand& band : plot.bands) {
    const double top = layout.ToPixel({layout.xMin, band.high}).y();
    const double bottom = layout.ToPixel({layout.xMin, band.low}).y();
    painter.fillRect(
        QRectF(QPointF(layout.Frame().left(), top), QPointF(layout.Frame().right(), bottom)),
        QColor(255, 205, 150, 140));
  }
  painter.setBrush(Qt::NoBrush);
  for (const ui::PlotSeries& series : plot.series) {
    if (series.points.empty()) continue;
    QPainterPath path(layout.ToPixel(series.points.front()));
    for (std::size_t k = 1; k < series.points.size(); ++k)
      path.lineTo(layout.ToPixel(series.points[k]));
    // A band is its outline filled, light enough for the lines drawn over it.
    if (series.role == ui::SeriesRole::Band) {
      path.closeSubpath();
      QColor fill = QColorOf(series.role);
      fill.setAlpha(110);
      painter.fillPath(path, fill);
    }
    painter.setPen(PenOf(series, font / 10.0));
    painter.drawPath(path);
    // Surveyed points are marked, so that each shot shows over the table's outline.
    if (series.role == ui::SeriesRole::Survey)
      for (const ui::PlotPoint& p : series.points)
        painter.drawEllipse(layout.ToPixel(p), font * 0.25, font * 0.25);
    // A series of a single point (a reach of one section) draws no line: a dot in its colour.
    if (series.points.size() == 1) {
      painter.setBrush(painter.pen().color());
      painter.drawEllipse(layout.ToPixel(series.points.front()), font * 0.3, font * 0.3);
      painter.setBrush(Qt::NoBrush);
    }
  }
  painter.restore();
}

QString AnnotationLabel(const ui::PlotAnnotation& a) {
  return FromUtf8(ui::AnnotationText(a));
}

void PaintAnnotations(QPainter& painter, const ui::PlotModel& plot, const PlotLayout& layout) {
  painter.setFont(PixelFont(layout.FontPixels()));
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QColor(30, 30, 30));
  const std::vector<QRectF> boxes = LabelBoxes(plot, layout);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (boxes[k].isEmpty()) continue;
    painter.drawText(QPointF(boxes[k].left(), boxes[k].top() + metrics.ascent()),
                     AnnotationLabel(plot.annotations[k]));
  }
}

void PaintLegend(QPainter& painter, const ui::PlotModel& plot, const PlotLayout& layout,
                 double font) {
  const std::vector<const ui::PlotSeries*> entries = LegendEntries(plot);
  if (entries.empty()) return;
  painter.setFont(PixelFont(font));
  const double line = font * legendLine, sample = font * legendSample;
  const QRectF& box = layout.Legend();
  painter.setPen(QPen(QColor(160, 160, 160), 1.0));
  painter.setBrush(QColor(255, 255, 255, 190));  // lines beneath stay visible
  painter.drawRect(box);
  double y = box.top() + font * 0.25 + line / 2;
  for (const ui::PlotSeries* e : entries) {
    painter.setPen(PenOf(*e, font / 10.0));
    painter.drawLine(QPointF(box.left() + font * 0.4, y),
                     QPointF(box.left() + font * 0.4 + sample - font * 0.4, y));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(box.left() + sample + font * 0.4, y + font * 0.35),
                     FromUtf8(e->legend));
    y += line;
  }
}

}  // namespace

std::vector<QRectF> LabelBoxes(const ui::PlotModel& plot, const PlotLayout& layout) {
  const QFontMetricsF metrics(PixelFont(layout.FontPixels()));
  const PixelLines lines = LinesOf(plot, layout);
  std::vector<QRectF> taken;
  if (!layout.Legend().isEmpty()) taken.push_back(layout.Legend());
  const QRectF inner = layout.Frame().adjusted(2, 2, -2, -2);
  std::vector<QRectF> boxes;
  for (const ui::PlotAnnotation& a : plot.annotations) {
    if (!std::isfinite(a.at.x) || !std::isfinite(a.at.y)) {
      boxes.emplace_back();
      continue;
    }
    const QString text = AnnotationLabel(a);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    boxes.push_back(
        PlaceBeside(layout.ToPixel(a.at), size, layout.FontPixels() * 0.3, inner, lines, taken));
    taken.push_back(boxes.back());
  }
  return boxes;
}

void PaintPlot(QPainter& painter, const QRectF& area, const ui::PlotModel* plot) {
  painter.save();
  painter.fillRect(area, Qt::white);
  const double font = area.height() * fontFraction;
  if (plot == nullptr) {
    painter.setFont(PixelFont(font * 1.2));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     FromUtf8(std::string(ui::plot::kNothingToDraw)));
    painter.restore();
    return;
  }
  const PlotLayout layout(*plot, area);
  PaintAxes(painter, *plot, layout, font);
  PaintSeries(painter, *plot, layout, font);
  PaintAnnotations(painter, *plot, layout);
  PaintLegend(painter, *plot, layout, font);

  painter.setFont(PixelFont(area.height() * titleFontFraction, true));
  painter.setPen(Qt::black);
  QString title = FromUtf8(plot->title);
  if (layout.VerticalExaggeration() != 1.0) {
    title += QStringLiteral("   (escala vertical ×%1)")
                 .arg(FromUtf8(common::FormatFixed(layout.VerticalExaggeration(), "0.0")));
  }
  painter.drawText(QRectF(area.left(), area.top(), area.width(), layout.Frame().top() - area.top()),
                   Qt::AlignCenter, title);
  painter.restore();
}

QString Readout(const ui::PlotModel& plot, const QRectF& area, const QPointF& pointer) {
  const PlotLayout layout(plot, area);
  if (!layout.Frame().contains(pointer)) return {};
  const ui::PlotSeries* nearest = nullptr;
  ui::PlotPoint at;
  double best = pickRadius_px;
  for (const ui::PlotSeries& series : plot.series) {
    for (const ui::PlotPoint& p : series.points) {
      const QPointF d = layout.ToPixel(p) - pointer;
      const double distance = std::hypot(d.x(), d.y());
      if (distance < best) best = distance, nearest = &series, at = p;
    }
  }
  QString prefix;
  if (nearest != nullptr) {
    prefix = FromUtf8(nearest->legend) + QStringLiteral(": ");
  } else {
    at = layout.ToData(pointer);
  }
  return prefix + QStringLiteral("x = %1 m, y = %2 m")
                      .arg(FromUtf8(common::FormatFixed(at.x, "0.00")),
                           FromUtf8(common::FormatFixed(at.y, "0.00")));
}

}  // namespace orvandel::app
