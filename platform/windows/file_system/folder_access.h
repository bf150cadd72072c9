#pragma once

#include <string>

namespace trelvo::win_files {

// Whether a new file can be made in the folder, found out by making one: the access rules of a
// Windows folder (inherited entries, groups, a read-only medium) are the system's to judge. The
// probe is gone again when its handle closes.
bool mayCreateFilesIn(const std::string& folder);

// GetShortPathNameW: the 8.3 name of an existing file or folder, each part that has one
// shortened. Empty when the system gives none, or none that differs from the name itself (a
// volume without short names, a missing folder).
std::string shortPathOf(const std::string& path);

}  // namespace trelvo::win_files
