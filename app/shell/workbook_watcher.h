// Watches the workbooks a window keeps its rows in. When another program (the engineer's
// spreadsheet) saves one, the window's record store is asked to show the saved row; it does so
// only when the row on screen has no unsaved change. Changes are gathered for a moment first, so
// that a file still being written is read once it is complete.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include "common/form_model/form.h"

namespace orvandel::app {

class WorkbookWatcher : public QObject {
 public:
  // The form's data files as its record store registered them while it loaded.
  WorkbookWatcher(common::Form& form, QObject* parent);

  // How long changes are gathered before the workbooks are read again.
  static constexpr int settle_ms = 200;

 private:
  void Watch();
  void Reload();

  common::Form& form_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace orvandel::app
