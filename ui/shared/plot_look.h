// What every drawing of a plot shares, on screen, in an image or in a DXF drawing: each series
// role's colour, and an annotation's text ("Yn = 0.96 m").
#pragma once

#include <string>

#include "ui/shared/plot_model.h"

namespace orvandel::ui {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

Rgb ColourOf(SeriesRole role);
// A series' colour: its role's, or for a later shade of the role one of a palette of colours
// told apart from each other and from the other roles.
Rgb ColourOf(const PlotSeries& series);

// The label, then " = " and the value with its unit when there is a value. The value has two
// decimals, or three significant digits when two decimals would show too few of them (a depth
// of a few millimetres is not "0.00 m"); the display decimal separator.
std::string AnnotationText(const PlotAnnotation& annotation);

}  // namespace orvandel::ui
