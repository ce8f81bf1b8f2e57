#include "app/plots/plot_export.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "app/plots/plot_painter.h"

namespace orvandel::app {

bool FormatOfFile(const QString& path, PlotFormat& format) {
  const QString lower = path.toLower();
  if (lower.endsWith(QStringLiteral(".png"))) {
    format = PlotFormat::Png;
  } else if (lower.endsWith(QStringLiteral(".svg"))) {
    format = PlotFormat::Svg;
  } else if (lower.endsWith(QStringLiteral(".pdf"))) {
    format = PlotFormat::Pdf;
  } else {
    return false;
  }
  return true;
}

QImage PlotImage(const ui::PlotModel* plot, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintPlot(painter, QRectF(QPointF(0, 0), size), plot);
  return image;
}

namespace {

bool WriteSvg(const ui::PlotModel* plot, const QString& path, QSize size) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(plot ? QString::fromStdString(plot->title) : QString());
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  PaintPlot(painter, QRectF(QPointF(0, 0), size), plot);
  return painter.end();
}

// The drawing keeps the picture's proportions on the page and its sizes in picture pixels.
bool WritePdf(const ui::PlotModel* plot, const QString& path, QSize size) {
  QPdfWriter pdf(path);
  pdf.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
  pdf.setTitle(plot ? QString::fromStdString(plot->title) : QString());
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const QRect page = painter.viewport();
  const double scale =
      std::min(page.width() / double(size.width()), page.height() / double(size.height()));
  painter.setViewport(
      QRect(page.topLeft(), QSize(int(size.width() * scale), int(size.height() * scale))));
  painter.setWindow(QRect(QPoint(0, 0), size));
  PaintPlot(painter, QRectF(QPointF(0, 0), size), plot);
  return painter.end();
}

}  // namespace

bool ExportPlot(const ui::PlotModel* plot, const QString& path, PlotFormat format, QSize size) {
  bool written = false;
  switch (format) {
    case PlotFormat::Png:
      written = PlotImage(plot, size).save(path, "PNG");
      break;
    case PlotFormat::Svg:
      written = WriteSvg(plot, path, size);
      break;
    case PlotFormat::Pdf:
      written = WritePdf(plot, path, size);
      break;
  }
  return written && QFile(path).size() > 0;
}

}  // namespace orvandel::app
