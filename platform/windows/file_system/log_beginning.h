#pragma once

#include <windows.h>

#include <string>

namespace trelvo::win_files {

// The first bytes of the log open under `handle` for reading (at most kLogBeginningBytes, from
// where a fresh handle starts), which tell the encoding its records are appended in. A read
// that fails is the FileError of reading `path`.
std::string logBeginning(HANDLE handle, const std::string& path);

}  // namespace trelvo::win_files
