#include "common/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace orvandel::common {

namespace {

// Process-wide by nature: a signal handler can reach nothing else.
int pipeRead = -1;
int pipeWrite = -1;
volatile std::sig_atomic_t firstSignal = 0;

extern "C" void OnStopSignal(int signalNumber) {
  const int savedErrno = errno;
  if (firstSignal == 0) firstSignal = signalNumber;
  const char byte = static_cast<char>(signalNumber);
  // A full pipe already holds a byte the program will read: nothing is lost by not writing.
  [[maybe_unused]] const ssize_t written = write(pipeWrite, &byte, 1);
  errno = savedErrno;
}

}  // namespace

int CatchStopSignals() {
  if (pipeRead >= 0) return pipeRead;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  pipeRead = ends[0];
  pipeWrite = ends[1];
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT})
    sigaction(signalNumber, &action, nullptr);
  return pipeRead;
}

int StopSignalFd() {
  return pipeRead;
}

int StopSignalReceived() {
  return firstSignal;
}

}  // namespace orvandel::common
