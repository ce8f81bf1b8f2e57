// The entries "Perfiles para varios caudales…" and "Incertidumbre…" of a window's menu
// "Resultados": each asks its dialog, runs on a copy of the window's reach (its boxes and its
// workbook never change), a progress dialog with Cancel in front once the run takes more than
// half a second, and then writes its CSV, draws its result in the plot window and leaves its page
// for the report. A run cancelled writes, draws and keeps nothing.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <functional>

#include "common/form_model/form.h"
#include "ui/shared/study_pages.h"

namespace orvandel::app {

class PlotWindow;

// Adds the entries (object names "floodProfiles" and "uncertainty") to `results` for Form2,
// Form4 and Form3, and "Incertidumbre…" of the normal depth for Form1 and Form5 (the band of its
// percentiles has no drawing of its own: the plot window keeps the window's plot). `openPlot` shows
// the window's plot window.
void AddStudyMenu(QMainWindow& window, QMenu& results, common::Form& form, ui::StudyPages& pages,
                  std::function<PlotWindow*()> openPlot);

}  // namespace orvandel::app
