#pragma once

#include <string>

namespace trelvo {

// German words for the exit status of the desktop's opener (`opener` is its name, "xdg-open"
// or "gio"), which has taken a file or an address and could not open it. xdg-open's own
// statuses each have their sentence; any other status is named by its number.
std::string openerFailureReason(const std::string& opener, int exitStatus);

}  // namespace trelvo
