#pragma once

#include <string>

#include "platform/interfaces/platform.h"

namespace trelvo {

// Starts `program` with `file` and tells the user in a message box when it cannot be started,
// naming the program, the file and the system's error number, with the starter's reason where it
// gives one (a desktop that could not open the file).
void startOrReport(Platform& platform, const std::string& program, const std::string& file);

}  // namespace trelvo
