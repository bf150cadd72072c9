#pragma once

#include <string>

#include "core/session_values.h"
#include "platform/platform.h"

namespace trelvo {

// Splits the command-line text into the session's values. An unrecognised switch is shown in a
// message box and appended to the log; a log that cannot be written leaves the box alone.
void parseCommandLine(const std::string& text, SessionValues& session, Platform& platform);

}  // namespace trelvo
