#pragma once

#include "platform/interfaces/program_info.h"
#include "startup/command_line.h"

namespace trelvo {

// The ways trelvo.exe runs, picked by wWinMain() by whether anybody can see the desktop. They do
// the same jobs as their namesakes on Linux (app/linux/programs.h); trelvo.exe needs no split by
// mode before them, since its window and boxes are the system's and cost nothing to have at hand.
// Each gets the command line as wWinMain() split it; start-up takes it from there.

// Where a user can see the desktop: start-up on the Win32 window, with Windows' message boxes
// and file dialogs. In command-line mode the window is never shown and the run's exit status is
// returned; otherwise the window runs until it is closed.
int runWithDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine);

// In a window station nobody can see (a service, a task that runs whether or not a user is
// logged on): start-up with its messages on standard error and every question answered No;
// window mode is then refused with a message and kExitNoWindow.
int runWithoutDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine);

}  // namespace trelvo
