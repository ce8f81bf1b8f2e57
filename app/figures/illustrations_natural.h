// The illustrations of the natural-channel and profile windows.
#pragma once

#include <QPainter>
#include <QRectF>

namespace orvandel::app {

// An irregular section as its stack of elevation/width rows, with the water inside its banks.
void DrawNaturalSection(QPainter& painter, const QRectF& area);
// The section overflowing its banks: bank-full width Tn and, with a flood plain, the flood-plain
// width B at bank level; without one the water rises between walls over the banks (B = Tn).
void DrawCompositeSection(QPainter& painter, const QRectF& area, bool withFloodPlain);
// A reach in side view: bed, normal and critical depth lines, the water surface and stations.
void DrawLongitudinalProfile(QPainter& painter, const QRectF& area);
// The small picture of the suite: a channel section with water in a round badge.
void DrawEmblem(QPainter& painter, const QRectF& area);

}  // namespace orvandel::app
