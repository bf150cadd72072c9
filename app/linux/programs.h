#pragma once

#include <string>

#include "app/linux/window_module_loader.h"
#include "platform/interfaces/program_info.h"
#include "platform/posix/posix_interruption.h"
#include "startup/command_line.h"

namespace trelvo {

// The ways the Linux executable runs, picked by main(). They do the same jobs as their
// namesakes of trelvo.exe (app/windows/programs.h). Only Linux splits by mode before them: the
// toolkit is loaded for the window or a box, never for a run that shows nothing, so main() must
// know whether a window is wanted before anything of a display starts.
// Each gets the command line as main() split it to choose the mode; start-up takes it from there.

// Command-line mode: no window; the job's fields are held in memory. The message boxes are Qt
// dialogs of the window module when a display can show them, else lines on standard error
// (CommandLineBoxes). Escape counts from the terminal and, under X, from the display's
// keyboard. `interruption` notes the signals that arrive during the run; the caller ends the
// program by them once this has returned.
int runCommandLine(const ProgramInfo& program, const CommandLineSplit& commandLine,
                   char* programPath, WindowModuleLoader& module, SignalInterruption& interruption);

// Window mode: the window module shows the window when a display is usable; without one, or
// without the module, runWithoutDisplay says why no window can be shown.
int runWindowMode(const ProgramInfo& program, const CommandLineSplit& commandLine,
                  char* programPath, WindowModuleLoader& module);

// Where nobody can see a window: start-up runs as usual (the program files, the command line),
// its boxes on standard error, its questions on the terminal; then window mode is refused with
// `whyNoWindow` (German, e.g. the X display ":7" does not answer) and kExitNoWindow.
int runWithoutDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine,
                      const std::string& whyNoWindow, SignalInterruption& interruption);

}  // namespace trelvo
