// A plot model as a DXF drawing for a CAD plan: every series a polyline on a layer of its own,
// named after the series in upper case (SECCION, AGUA, FONDO, ZONA_INUNDABLE, ...) and drawn in
// its colour, in real coordinates in metres (x the distance from the axis or the abscissa, y the
// elevation), one metre across as long as one metre up; the annotations as texts on the layer
// ETIQUETAS and the title, which states that scale, on TITULO.
#pragma once

#include <string>

#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// The whole file: an ASCII DXF of AutoCAD 2000 whose header declares metres as its units, its
// texts in Windows code page 1252 (characters beyond it as the format's \U+XXXX escapes).
std::string PlotDxf(const PlotModel& plot);

// The layer of a series: its name in upper case.
std::string LayerOf(const PlotSeries& series);

}  // namespace orvandel::ui
