#pragma once

#include <string>

#include "platform/interfaces/program_info.h"
#include "platform/posix/posix_interruption.h"
#include "startup/command_line.h"

namespace trelvo {

// Window mode in the window module, where a person sees the display: start-up on the Qt window,
// with Qt message boxes and file dialogs and the display's keyboard, on Qt's platform
// `qtPlatform`, which was checked to be usable; then the window until it is closed. Its exit
// status is returned. The executable loads the module for window mode only after it has seen
// that the command line asks for no command-line run (app/linux/main.cpp).
int runWithDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine,
                   char* programPath, const std::string& qtPlatform,
                   SignalInterruption& interruption);

}  // namespace trelvo
