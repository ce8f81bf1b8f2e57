// The shell's own drawings of the figures, for when a figure's file is not there or cannot be
// read: the section shapes with the symbols the windows ask for, drawn to fill the picture box.
#pragma once

#include <QPainter>
#include <QRectF>

#include "app/figures/figure_library.h"

namespace orvandel::app {

void DrawIllustration(QPainter& painter, Illustration illustration, const QRectF& area);

}  // namespace orvandel::app
