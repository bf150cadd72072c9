#pragma once

#include <string>

#include "platform/windows/file_calls.h"

namespace trelvo::win_files {

// The first bytes of the log `path` (at most kLogBeginningBytes), which tell the encoding its
// records are appended in. Empty when nothing on a disk has the name, or when the file cannot
// be opened for reading: the append's own open then says what is wrong with it, and a log that
// may only be written gets the code page. A read that fails on an open file is a FileError.
std::string logBeginning(const std::string& path, FileCalls& calls, const SharingRetry& retry);

}  // namespace trelvo::win_files
