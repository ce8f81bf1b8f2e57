// A plot model drawn into a picture or a document: PNG, SVG or PDF, at a size in pixels (the
// PDF page is landscape A4 with the drawing scaled to fill it).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "ui/shared/plot_model.h"

namespace orvandel::app {

enum class PlotFormat { Png, Svg, Pdf };

// The format a file name asks for by its ending (".png", ".svg", ".pdf", any letter case);
// false for any other ending.
bool FormatOfFile(const QString& path, PlotFormat& format);

QImage PlotImage(const ui::PlotModel* plot, QSize size);

// Writes the plot, or the notice that there is nothing to draw when plot is null; false when the
// file could not be written.
bool ExportPlot(const ui::PlotModel* plot, const QString& path, PlotFormat format, QSize size);

}  // namespace orvandel::app
