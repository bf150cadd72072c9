#pragma once

#include <string>
#include <vector>

namespace trelvo {

// The user's folder for the program's files: %APPDATA%\trelvo (the roaming application data
// folder). Empty when the system names no such folder.
std::string windowsUserProgramFolder();

// The Program Files folder of this system (FOLDERID_ProgramFiles, "C:\Program Files"), or
// empty when the system names none.
std::string windowsProgramFilesRoot();

// Whether `folder` is the Program Files folder or lies below it, as Windows compares names:
// in any letter case, and by its long name where it is given by its short one
// ("C:\PROGRA~1\trelvo").
bool liesInProgramFiles(const std::string& folder);

// Whether `folder` is one of the installer's `installFolders` (windowsPackageInstallFolders),
// as Windows compares names: absolute, in any letter case, by its long name, with or without
// a trailing separator.
bool isPackageInstallFolder(const std::string& folder,
                            const std::vector<std::string>& installFolders);

// The folder of the program files for an executable in `executableFolder`: that folder while
// this process may create files in it (a portable copy on a stick or in the user's own
// folders), else the user's folder, created on first use. An installed program (one in the
// Program Files folder, or in the folder the installer recorded in `installFolders`, wherever
// the administrator chose it) always uses the user's folder, also where it could write its own
// (an administrator, or Wine): an uninstall removes only what it installed, so files written
// among the installed ones would outlive it, and one user's settings would be every user's.
// A user folder that cannot be created is reported on `warnings` (German, naming the folder
// and the reason); its name is still used, so that each file that cannot be written is
// reported as well.
std::string windowsProgramFilesFolder(const std::string& executableFolder,
                                      const std::vector<std::string>& installFolders,
                                      std::string& warnings);

}  // namespace trelvo
