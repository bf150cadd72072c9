#pragma once

#include "platform/program_info.h"

namespace trelvo {

// Without a display: message boxes on standard error, no window. Window mode is refused.
int runOnConsole(const ProgramInfo& program);
// With a display: the window, Qt message boxes and the display's keyboard. In command-line
// mode the window is never shown.
int runWithDisplay(const ProgramInfo& program, char* programPath);

}  // namespace trelvo
