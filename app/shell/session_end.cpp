#include "app/shell/session_end.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include "app/shell/shell.h"
#include "common/stop_signals.h"

namespace orvandel::app {

SessionEnd::SessionEnd(Shell& shell, int stopFd) : shell_(shell), stopFd_(stopFd) {
  if (stopFd_ >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(stopFd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this]() { Stopped(); });
  }
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager& manager) { CommitData(manager); });
  connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this]() { shell_.CloseAll(); });
}

SessionEnd::~SessionEnd() = default;

void SessionEnd::Stopped() {
  char bytes[64];
  while (read(stopFd_, bytes, sizeof bytes) > 0) {
  }
  if (shell_.Ended()) return;
  shell_.CloseAll();
  QCoreApplication::exit(128 + common::StopSignalReceived());
}

void SessionEnd::CommitData(QSessionManager& manager) {
  // The session may still be cancelled: the rows are saved and the windows stay open.
  (void)manager;
  shell_.KeepAll();
}

}  // namespace orvandel::app
