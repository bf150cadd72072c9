#pragma once

#include "platform/platform.h"

namespace trelvo {

// Where a user can see the desktop: the Win32 window over these services. Start-up runs first;
// in command-line mode the window is never shown and the run's exit status is returned,
// otherwise the window runs until it is closed.
int runWithWindow(const ProgramInfo& program, Platform& platform);

}  // namespace trelvo
