#pragma once

#include <string>

#include "app/window_module_loader.h"
#include "platform/posix/signal_interruption.h"
#include "platform/program_info.h"

namespace trelvo {

// Command-line mode: no window; the message boxes as Qt dialogs of the window module when a
// display can show them, else on standard error (CommandLineBoxes). Escape counts from the
// terminal and, under X, from the display's keyboard. `interruption` notes the signals that
// arrive during the run; the caller ends the program by them once this has returned.
int runCommandLine(const ProgramInfo& program, char* programPath, WindowModuleLoader& module,
                   SignalInterruption& interruption);

// Window mode: the window module shows the window when a display is usable; without one, or
// without the module, start-up runs with its boxes on standard error and window mode is refused
// (status 5) with the reason why no window can be shown.
int runWindowMode(const ProgramInfo& program, char* programPath, WindowModuleLoader& module);

// Window mode refused: start-up runs as usual (the program files, the command line), its boxes
// on standard error, then `whyNoWindow` (German, e.g. the X display ":7" does not answer) is
// reported and the status is 5.
int refuseWindowMode(const ProgramInfo& program, const std::string& whyNoWindow,
                     SignalInterruption& interruption);

// In the window module: with a display, the window, Qt message boxes and the display's
// keyboard, on Qt's platform `qtPlatform`, which was checked to be usable. In command-line mode
// the window is never shown.
int runWithDisplay(const ProgramInfo& program, char* programPath, const std::string& qtPlatform,
                   SignalInterruption& interruption);

}  // namespace trelvo
