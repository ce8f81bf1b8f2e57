// The window's "Archivo" menu, which the survey, reach, report and reopening entries share.
#pragma once

#include <QMainWindow>
#include <QMenu>

namespace orvandel::app {

// The menu bar's "&Archivo" menu, added at the end of the bar when it has none yet.
QMenu& FileMenu(QMainWindow& window);

}  // namespace orvandel::app
