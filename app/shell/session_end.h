// The ways the program is ended from outside, handled as closing every window normally, so that
// each keeps its current row: a stop signal (SIGTERM, SIGHUP, SIGINT), read from the signal pipe
// in the event loop; the desktop session ending (asked first to save, then quitting); and any
// other quit of the event loop while windows are open.
#pragma once

#include <QObject>
#include <memory>

class QSessionManager;
class QSocketNotifier;

namespace orvandel::app {

class Shell;

class SessionEnd : public QObject {
 public:
  // stopFd: the read end of the stop-signal pipe, or -1 for none.
  SessionEnd(Shell& shell, int stopFd);
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

 private:
  void Stopped();
  void CommitData(QSessionManager& manager);

  Shell& shell_;
  int stopFd_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace orvandel::app
