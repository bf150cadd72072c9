#pragma once

#include <windows.h>

#include <string>

#include "platform/windows/file_system/windows_file_error_messages.h"

namespace trelvo::win_files {

// The attributes that describe a file rather than its state on the disk (compression and
// encryption come with the folder or go by ReplaceFileW): a file that is replaced keeps them.
inline constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                         FILE_ATTRIBUTE_ARCHIVE |
                                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// False for INVALID_FILE_ATTRIBUTES, the answer for a name that leads nowhere.
bool hasAttribute(DWORD attributes, DWORD attribute);

// The read-only attribute protects a file from every program; it is asked for before an open
// for writing, which would refuse the file only with "access denied" (and, for an administrator
// under some emulations of the system, not at all). Throws FileError for `operation`.
void refuseReadOnly(DWORD attributes, Operation operation, const std::string& path);

}  // namespace trelvo::win_files
