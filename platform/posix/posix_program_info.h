#pragma once

#include <string>

#include "platform/interfaces/program_info.h"

namespace trelvo {

// What the program knows about itself on POSIX. The executable is found through
// /proc/self/exe, so that the program files are beside the real executable however it was
// started; where that does not exist, argv[0] is made absolute (through the PATH when it holds
// no '/'). The name loses its extension, as "trelvo.exe" would on Windows. `commandLine` is
// the argument text without the program's own name.
ProgramInfo posixProgramInfo(int argc, char** argv, int major, int minor, int revision,
                             std::string commandLine);

// The parts of an executable's path: `folder` without a trailing '/', and the file name
// without its extension (a leading dot is no extension).
struct ExecutableName {
    std::string folder;
    std::string name;
};
ExecutableName splitExecutablePath(const std::string& path);

}  // namespace trelvo
