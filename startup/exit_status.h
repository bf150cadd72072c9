#pragma once

#include "core/run_procedure.h"
#include "startup/start_up.h"

namespace trelvo {

// Every exit status of the program, on both systems (the README's table tells the user). Each
// way the program ends takes its status from here.

// The run is complete; also the window closed, and the usage or the version shown.
inline constexpr int kExitCompleted = 0;
// A file could not be read, written or replaced, or another program wrote the source during
// the run; also the usage or the version could not be written to standard output.
inline constexpr int kExitFileFailed = 1;
// The search or the replace text is too long, or holds a character that the code page lacks.
inline constexpr int kExitTextRefused = 2;
// The source does not exist, or is a folder.
inline constexpr int kExitSourceMissing = 3;
// The run was aborted (Escape and Yes, a large source declined); also a run that a signal or
// the end of the session ended, where the program could not end by that request itself.
inline constexpr int kExitAborted = 4;
// Window mode was asked for but no window can be shown: no display (Windows: no visible
// desktop), the window module missing or of another build (Linux), the window not created.
inline constexpr int kExitNoWindow = 5;
// Command-line mode on a command line that holds a switch the program does not know, or one it
// cannot read: the switches after it were never read, so nothing was run.
inline constexpr int kExitCommandLineRefused = 6;
// A signal during a run (Linux: SIGINT, SIGTERM, SIGHUP, SIGQUIT) returns no status of its
// own: the run ends as an abort does, then the program ends by that signal, raised again with
// its default action (SignalInterruption::endAsRequested), and the system reports it; a shell
// shows 128 + the signal's number: 130, 143, 129, 131.

// The exit status of command-line mode for each way a run ends.
int exitStatusFor(RunOutcome outcome);
// The exit status of command-line mode once start-up is over (commandLineMode() is true).
int exitStatusFor(const StartUpResult& result);

}  // namespace trelvo
