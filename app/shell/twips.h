// Window geometry is kept in twips; the screen wants pixels. At 96 dots per inch a pixel is 15
// twips; on a denser screen the same twips cover more pixels, so the layout keeps its size on
// paper.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>

#include "common/form_model/form.h"

namespace orvandel::app {

constexpr double twipsPerPixelAt96Dpi = 15.0;

// Pixels per twip for a screen of the given logical dots per inch.
double PixelsPerTwip(double logicalDpi);

int TwipsToPixels(int twips, double pixelsPerTwip);

// The rectangle in pixels; edges are rounded, not sizes, so that controls that touch in twips
// still touch on the screen.
QRect TwipsToPixels(const common::Geometry& geometry, double pixelsPerTwip);

// A colour of the control model on this screen: a system colour takes the palette's own.
QColor ToQColor(const common::Color& color, const QPalette& palette);

}  // namespace orvandel::app
