#pragma once

#include <sys/stat.h>

#include <optional>

#include "platform/interfaces/file_system.h"

namespace trelvo {

// The version of a regular file from its status: device, inode, size, modification and status
// change time. Empty for anything else (a device, a pipe), whose status says nothing about the
// bytes it gives.
std::optional<FileVersion> versionFromStatus(const struct stat& status);

}  // namespace trelvo
