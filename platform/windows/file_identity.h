#pragma once

#include <string>

#include "platform/windows/file_handle.h"

namespace trelvo::win_files {

// True when the two names lead to one entry of one folder: through a relative and an absolute
// path, an 8.3 short name, a symbolic link or a junction, on one volume. A file is known by its
// volume serial number and its file id. Two hard links of a file are two entries: when the file
// has more than one, the final paths of the two names decide.
bool isSameEntry(const std::string& a, const std::string& b);

// Opens a name only to look at it: no access to the bytes, every kind of sharing, and links
// followed to what they lead to; folders open too. Not open when nothing can be reached.
FileHandle openForQuery(const std::string& path);

// The final path of an open file, every link resolved, as the system writes it ("\\?\C:\...");
// empty when the system cannot tell.
std::wstring finalPathOf(HANDLE handle);

}  // namespace trelvo::win_files
