#pragma once

#include <string>

namespace trelvo {

// The user's folder for the program's files: %APPDATA%\trelvo (the roaming application data
// folder). Empty when the system names no such folder.
std::string windowsUserProgramFolder();

// The folder of the program files for an executable in `executableFolder`: that folder while
// this process may create files in it (a portable copy on a stick or in the user's own
// folders), else the user's folder, created on first use (an installed copy in
// C:\Program Files). A user folder that cannot be created is reported on `warnings` (German,
// naming the folder and the reason); its name is still used, so that each file that cannot be
// written is reported as well.
std::string windowsProgramFilesFolder(const std::string& executableFolder, std::string& warnings);

}  // namespace trelvo
