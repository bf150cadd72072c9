#pragma once

#include <string>

#include "platform/posix/signal_interruption.h"
#include "platform/program_info.h"

namespace trelvo {

// Without a usable display: message boxes on standard error, no window. Window mode is refused
// with `whyNoDisplay` (German, e.g. the X display ":7" does not answer).
// `interruption` notes the signals that arrive during a run; the caller ends the program by them
// once this has returned.
int runOnConsole(const ProgramInfo& program, const std::string& whyNoDisplay,
                 SignalInterruption& interruption);
// With a display: the window, Qt message boxes and the display's keyboard, on Qt's platform
// `qtPlatform`, which was checked to be usable. In command-line mode the window is never shown.
int runWithDisplay(const ProgramInfo& program, char* programPath, const std::string& qtPlatform,
                   SignalInterruption& interruption);

}  // namespace trelvo
