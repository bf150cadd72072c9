#pragma once

#include <string>

namespace trelvo {

// The folder of the three program files (settings, editor map, log). A program that may write
// its own folder keeps them beside itself, as a portable tool copied into any folder does; an
// installed one cannot (/usr/bin, C:\Program Files) and keeps them in the user's folder
// instead. The system's adapter finds out whether the folder is writable and which folder is
// the user's; the choice itself is the same on every system.
inline std::string programFilesFolder(const std::string& executableFolder,
                                      bool executableFolderWritable,
                                      const std::string& userFolder) {
    return executableFolderWritable || userFolder.empty() ? executableFolder : userFolder;
}

}  // namespace trelvo
