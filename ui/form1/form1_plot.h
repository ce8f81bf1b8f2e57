// The uniform-flow window's result drawn: the prismatic section to scale with its water surface,
// critical depth, bank level and flood-plain strip, or the circular conduit with its fill; and
// the rating table of the section from the window's own uniform-flow computations.
#pragma once

#include <optional>

#include "core/prismatic/circular.h"
#include "core/prismatic/flood_plain.h"
#include "core/prismatic/prismatic.h"
#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// The section and the result on screen, kept by the window when a request shows a result.
struct ChannelFigure {
  enum class Shape { Prismatic, Pipe };
  Shape shape = Shape::Prismatic;
  double n = 0.0;  // roughness
  double S = 0.0;  // slope, m/m
  // Prismatic channel: base and side slope, bank height (0 for "Sin límite"), flood plain.
  prismatic::PrismaticSection section;
  double h = 0.0;
  prismatic::FloodPlain plain;  // its bank-full values, flood width and roughness
  double overDepth = 0.0;       // water above the banks, m; 0 for flow within them
  bool overflow = false;
  // Circular conduit.
  double D = 0.0;
  double fullDischarge = 0.0;
  // The result: depth of the water and, when the window found one, the critical depth (m).
  double yn = 0.0;
  std::optional<double> yc;
};

PlotModel ChannelPlot(const ChannelFigure& figure);

// Depths from a fiftieth of the bank height up to it (for an unlimited channel up to one and a
// half times the depth on screen, for a conduit up to its diameter), with a flood plain on to
// one and a half times the bank height, or to the depth on screen when that lies higher.
RatingTable ChannelRating(const ChannelFigure& figure);

}  // namespace orvandel::ui
