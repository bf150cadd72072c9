#pragma once

#include <string>

namespace trelvo::win_files {

// The name to hand to a wide Win32 call for a path as the user gave it (UTF-8). A path too long
// for the classic limit of 260 characters is made absolute and given the "\\?\" prefix, which
// lifts the limit whether or not the system allows long paths to every program; shorter paths
// pass as they are, so that relative names, "/" and device names such as NUL keep their meaning.
std::wstring systemPath(const std::string& path);

// The absolute form of a name (GetFullPathNameW: relative to the current folder, "." and ".."
// resolved), or the name itself when the system cannot give one.
std::wstring fullPath(const std::wstring& path);

// The path as the user reads it: a "\\?\" or "\\?\UNC\" prefix that the system put in front of
// a final path is taken off again.
std::string displayPath(const std::wstring& systemName);

// The folder part of a path, with its separator ("C:\" for a file in the root, "" for a bare
// name), and the last component. Both "\" and "/" separate.
std::string folderPrefixOf(const std::string& path);
std::string fileNameOf(const std::string& path);

// True when the path names a folder rather than a file: it ends in a separator.
bool endsInSeparator(const std::string& path);

}  // namespace trelvo::win_files
