#pragma once

#include <ostream>

#include "platform/platform.h"

namespace trelvo {

// The exit status when window mode is asked for but no window can be shown.
inline constexpr int kNoWindowStatus = 5;

// In a window station nobody can see (a service, a task that runs whether or not a user is
// logged on): message boxes are written to `errors`, questions are answered No, and window mode
// is refused with a message and kNoWindowStatus. `platform` holds the console dialogs.
int runWithoutDesktop(const ProgramInfo& program, Platform& platform, std::ostream& errors);

}  // namespace trelvo
