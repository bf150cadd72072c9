#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace trelvo {

// The folder of the three program files (settings, editor map, log). A program that may write
// its own folder keeps them beside itself, as a portable tool copied into any folder does; an
// installed one (/usr/bin, C:\Program Files, the folder the Windows installer was told) keeps
// them in the user's folder instead, also where it could write its own (root, an
// administrator): files written among the installed ones would outlive an uninstall. The system's
// adapter finds out whether the folder may take them (writable, and no folder of installed
// programs) and which folder is the user's; the choice itself is the same on every system.
inline std::string programFilesFolder(const std::string& executableFolder,
                                      bool executableFolderWritable,
                                      const std::string& userFolder) {
    return executableFolderWritable || userFolder.empty() ? executableFolder : userFolder;
}

// Whether `folder` is `root` itself or a folder below it (Windows: a program installed under
// C:\Program Files). The names are compared as given: the system's adapter first makes them
// comparable (one letter case, long names for short ones). Either separator counts, trailing
// ones are ignored, and only a separator right after `root` makes a folder lie below it, so
// "C:\Program Files (x86)" is not in "C:\Program Files". An empty root contains nothing.
inline bool isWithinFolder(std::string_view folder, std::string_view root) {
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    while (!root.empty() && isSeparator(root.back())) {
        root.remove_suffix(1);
    }
    while (!folder.empty() && isSeparator(folder.back())) {
        folder.remove_suffix(1);
    }
    const auto same = [&](char a, char b) { return a == b || (isSeparator(a) && isSeparator(b)); };
    if (root.empty() || folder.size() < root.size() ||
        !std::equal(root.begin(), root.end(), folder.begin(), same)) {
        return false;
    }
    return folder.size() == root.size() || isSeparator(folder[root.size()]);
}

// Whether two names, made comparable as for isWithinFolder, are the same folder: the installer
// records its folder with a trailing separator ("C:\WERKZEUGE\TRELVO\"), the program knows its
// own without one. Either separator counts; an empty name is no folder.
inline bool isSameFolder(std::string_view folder, std::string_view other) {
    return isWithinFolder(folder, other) && isWithinFolder(other, folder);
}

}  // namespace trelvo
