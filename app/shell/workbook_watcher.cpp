#include "app/shell/workbook_watcher.h"

#include <QFileInfo>

namespace orvandel::app {

WorkbookWatcher::WorkbookWatcher(common::Form& form, QObject* parent)
    : QObject(parent), form_(form) {
  settle_.setSingleShot(true);
  settle_.setInterval(settle_ms);
  connect(&settle_, &QTimer::timeout, this, [this]() { Reload(); });
  // A program that saves by replacing the file leaves the old one watched no more: the folder
  // is watched too, and the file watched again once it is back.
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this]() { settle_.start(); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this]() { settle_.start(); });
  Watch();
}

void WorkbookWatcher::Watch() {
  for (const common::Form::DataFile& file : form_.DataFiles()) {
    const QString path = QString::fromStdString(file.path.string());
    const QString folder = QFileInfo(path).absolutePath();
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
    if (!watcher_.files().contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
  }
}

void WorkbookWatcher::Reload() {
  Watch();
  for (const common::Form::DataFile& file : form_.DataFiles()) {
    if (file.reload) file.reload();
  }
}

}  // namespace orvandel::app
