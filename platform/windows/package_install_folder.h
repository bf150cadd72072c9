#pragma once

#include <string>
#include <vector>

namespace trelvo {

// The folders that the Windows installer recorded as the one it installed trelvo into
// (HKLM\Software\trelvo, value InstallFolder, as the package writes it, with a trailing
// backslash): the 64-bit view's value and the 32-bit view's, each where it exists and is a
// string. Empty where the package is not installed: then every copy is a portable one.
std::vector<std::string> windowsPackageInstallFolders();

}  // namespace trelvo
