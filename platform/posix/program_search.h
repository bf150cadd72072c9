#pragma once

#include <optional>
#include <string>

namespace trelvo {

// A file that a program name was found to name.
struct FoundProgram {
    std::string path;
    // An executable regular file. A file that is not is still reported, so that starting it
    // yields the system's own reason (EACCES for a folder or a file without execute permission).
    bool executable = false;
};

// Finds what `name` names. A name that holds a '/' is a path of its own (relative ones to the
// current folder). Any other name is looked for in the folders of `searchPath`, a list
// separated by ':' like PATH; empty entries are skipped rather than read as the current folder,
// so that a file lying in whatever folder the user is in never starts instead of the intended
// program. In the search the first executable regular file wins; without one, the first entry
// of that name is reported. No file of the name: nothing.
std::optional<FoundProgram> findProgram(const std::string& name, const std::string& searchPath);

}  // namespace trelvo
