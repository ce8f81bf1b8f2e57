// The script read from a file descriptor (a file, a pipe, a terminal) that gives way to a stop
// signal: while it waits for the next line it also watches the stop pipe, and a byte there ends
// the input as the end of the script would, so the driver closes its window normally.
#pragma once

#include <array>
#include <streambuf>

namespace orvandel::cli {

class ScriptInput : public std::streambuf {
 public:
  // stopFd < 0: no stop pipe to watch. The descriptor is not closed here.
  ScriptInput(int fd, int stopFd) : fd_(fd), stopFd_(stopFd) {}

 protected:
  int_type underflow() override;

 private:
  int fd_;
  int stopFd_;
  std::array<char, 4096> buffer_{};
};

}  // namespace orvandel::cli
