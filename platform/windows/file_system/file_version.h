#pragma once

#include <windows.h>

#include <optional>

#include "platform/interfaces/file_system.h"

namespace trelvo::win_files {

// The version of the file on a disk that `handle` is open on: the volume's serial number, the
// file id (the 128-bit one folded into 64 bits, the classic index where there is none), the
// size, the last write time and the change time, in the system's 100 ns units. Empty for a
// device or a pipe, whose state says nothing about the bytes they give, for a folder, and when
// the system cannot tell.
std::optional<FileVersion> versionOfHandle(HANDLE handle);

}  // namespace trelvo::win_files
