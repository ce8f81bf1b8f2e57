#include <unistd.h>

#include <iostream>

#include "cli/script.h"
#include "cli/script_input.h"
#include "common/stop_signals.h"

int main(int argc, char** argv) {
  // A stop signal ends the run as the end of the script does: the window keeps its row.
  const int stopFd = orvandel::common::CatchStopSignals();
  orvandel::cli::ScriptInput standardInput(STDIN_FILENO, stopFd);
  std::istream in(&standardInput);
  return orvandel::cli::Main(argc, argv, in, std::cout, std::cerr);
}
