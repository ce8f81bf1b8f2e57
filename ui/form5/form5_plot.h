// The natural-channel window's result drawn: the cross-section from its elevation/width table,
// symmetric about its axis as the model takes it, with the bank-full level, the water surface,
// the critical depth and, over the banks, the flood-plain strip with the 1:1 walls of the
// overflow model; and the section's rating table from the window's own computations.
#pragma once

#include <optional>
#include <vector>

#include "core/natural/natural_section.h"
#include "core/natural/overflow.h"
#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// The section and the result on screen, kept by the window when a request shows a result; a
// reach window builds one for the section of its current row.
struct NaturalFigure {
  natural::NaturalSection section;  // accepted by Qful
  int sectionNumber = 0;
  double y = 0.0;            // depth of the water above the bed, m
  double T = 0.0;            // its top width, m
  std::optional<double> yc;  // critical depth of the whole section, m, when inside it
  // Over the banks: the flood plain read for the request and the composite result.
  bool overflow = false;
  natural::FloodPlain plain;
  double overflowHeight = 0.0;  // m above bank-full
  // The surveyed ground the table was imported from, across its axis, while the table holds it.
  std::vector<PlotPoint> survey;
};

PlotModel NaturalPlot(const NaturalFigure& figure);

// Depths from a fiftieth of the bank-full height up to it and, when the result on screen is
// over the banks, on over the flood plain to one and a half times that height or to the depth
// on screen when that lies higher.
RatingTable NaturalRating(const NaturalFigure& figure);

}  // namespace orvandel::ui
