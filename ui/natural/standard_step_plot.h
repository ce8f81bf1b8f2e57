// The standard-step profile drawn over a reach window's direct-step profile: the series
// "paso_estandar" (legend "Paso estándar") through the level of every section, and a mark
// "Resalto" halfway between the two sections that hold each hydraulic jump.
#pragma once

#include "common/form_model/form.h"
#include "ui/shared/plot_model.h"

namespace orvandel::ui {

// Whether the window has reach sections for the standard step (the reach windows).
bool HasStandardStep(const common::Form& form);

// The plot with the standard-step series and its jump marks added when it is the window's
// longitudinal profile and the standard step runs over its sections (mixed regime, from the
// window's start depth downstream and the normal depth upstream); otherwise the plot as it was.
PlotModel WithStandardStep(const common::Form& form, PlotModel plot);

}  // namespace orvandel::ui
