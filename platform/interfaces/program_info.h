#pragma once

#include <string>

namespace trelvo {

// What the program knows about itself. The three program files live in `folder`.
struct ProgramInfo {
    std::string name;      // the executable's name without its extension
    std::string folder;    // the executable's folder, without a trailing separator
    char separator = '/';  // the platform's path separator
    int major = 0;
    int minor = 0;
    int revision = 0;
    std::string commandLine;  // the argument text, without the program's own name

    std::string file(const std::string& name) const { return folder + separator + name; }
};

}  // namespace trelvo
