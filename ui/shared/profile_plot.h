// The reach windows' results drawn: the longitudinal profile along the abscissas (bed, water
// surface, normal- and critical-depth levels and bank-full level per section, the curve type of
// each reach and, with general scour, the scoured bed), and the section of the row just
// computed as the natural-channel window draws it.
#pragma once

#include <array>
#include <optional>

#include "core/profile/profile_state.h"
#include "ui/form5/form5_plot.h"
#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// Abscissa of each section by number, m; a section without one is left out of the profile.
using ReachAbscissas = std::array<std::optional<double>, profile::sectionSlots>;

// Sections 1 to lastSection that have an abscissa and a prepared table, in the order of the reach.
// With scour, the bed less the scour depth of each section a run has computed, the bed itself where
// that depth is negative (the flow cannot scour there). The curve type is labelled once for each
// run of consecutive reaches of one type, halfway along it.
PlotModel ProfilePlot(const profile::ProfileState& state, const ReachAbscissas& abscissas,
                      int lastSection, bool withScour);

// Section k of the reach with the normal depth, critical depth and, when it overflowed, the
// flood plain its preparation stored.
NaturalFigure ReachSectionFigure(const profile::ProfileState& state, int k, bool overflow);

}  // namespace orvandel::ui
