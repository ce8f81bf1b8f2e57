#include "app/shell/file_menu.h"

#include <QAction>
#include <QMenuBar>

namespace orvandel::app {

QMenu& FileMenu(QMainWindow& window) {
  for (QAction* action : window.menuBar()->actions())
    if (action->menu() != nullptr && action->text() == QStringLiteral("&Archivo"))
      return *action->menu();
  return *window.menuBar()->addMenu(QStringLiteral("&Archivo"));
}

}  // namespace orvandel::app
