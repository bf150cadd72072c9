#pragma once

#include <optional>
#include <string>

namespace trelvo {

// The user's folder for the program's files: $XDG_CONFIG_HOME/trelvo, or ~/.config/trelvo when
// that is unset, empty or not absolute (as the XDG rules say). Empty when neither that nor a
// home folder is known.
std::string userProgramFolder(const std::optional<std::string>& configHome,
                              const std::optional<std::string>& home);

// True for the folders in which a system installs its programs (/usr/bin, /usr/local/bin,
// /bin, /sbin and /usr/sbin): even where root may write them, the program's files do not belong
// there, among files that the package manager keeps.
bool isSystemProgramFolder(const std::string& folder);

// The folder of the program files for an executable in `executableFolder` on this system: that
// folder while this process may create files in it and it is no system folder for programs,
// else the user's folder, which is created
// (with its parents) when it is missing. A user folder that cannot be created is reported on
// `warnings` (German, naming the folder and the reason); its name is still used, so that each
// file that cannot be written is reported as well.
std::string posixProgramFilesFolder(const std::string& executableFolder, std::string& warnings);

}  // namespace trelvo
