#pragma once

#include <functional>
#include <string>

namespace trelvo {

// Where the window module of an executable in `executableFolder` is. A program in a folder
// PREFIX/bin looks in PREFIX/lib/`multiarch`/trelvo first, where the package installs it (for
// /usr/bin that is the one place); every program looks beside itself (the build tree, a
// portable copy). The first of these that `exists` is taken; when none does, the place where
// the module belongs: the package's for /usr/bin, beside the program otherwise.
std::string windowModulePath(const std::string& executableFolder, const std::string& multiarch,
                             const std::function<bool(const std::string& path)>& exists);

// The same for this system: the multiarch folder the program was built for, and the files there.
std::string windowModulePath(const std::string& executableFolder);

}  // namespace trelvo
