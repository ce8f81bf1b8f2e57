// The signals that end a program from outside (SIGTERM from a session ending or a process
// manager, SIGHUP from a closed terminal, SIGINT from Ctrl+C) become a byte on a pipe. The
// handler does nothing else; the program reads the pipe in its own loop and ends the normal way,
// every open window keeping its current row. The handler stays in place while the program
// saves, so a second signal only adds a byte and cannot cut a save short.
#pragma once

namespace orvandel::common {

// Installs the handlers (once per process) and returns the read end of the pipe, non-blocking
// and closed on exec; -1 when the pipe cannot be made, and the signals keep their default.
int CatchStopSignals();

// The read end of the pipe, or -1 before CatchStopSignals.
int StopSignalFd();

// The first stop signal received, or 0.
int StopSignalReceived();

}  // namespace orvandel::common
