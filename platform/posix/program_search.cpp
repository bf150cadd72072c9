/*
 * Resolves a program name to a path and tells whether it can be executed. findProgram() examines a
 * name with a '/' directly and hands any other to searchFolders(), which calls examine() for one
 * folder after the other. Nothing is started here, and the result describes the file only at the
 * moment of the check.
 */
#include "platform/posix/program_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

namespace trelvo {
namespace {

// stat() follows symbolic links, so a dangling link counts as not found, as does any other stat()
// failure.
std::optional<FoundProgram> examine(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    // The effective ids decide whether exec() may run the file, so they decide here too.
    const bool executable =
        S_ISREG(status.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0;
    return FoundProgram{path, executable};
}

std::optional<FoundProgram> searchFolders(const std::string& name, const std::string& searchPath) {
    std::optional<FoundProgram> firstEntry;
    std::size_t start = 0;
    // After the last entry `end` is the list's size and `start` becomes one more, which ends the
    // loop: for "/bin:/usr/bin" (13 characters) `start` runs 0, 5, 14.
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) {
            end = searchPath.size();
        }
        if (end > start) {
            const std::string folder = searchPath.substr(start, end - start);
            const std::string path = folder.back() == '/' ? folder + name : folder + '/' + name;
            if (std::optional<FoundProgram> found = examine(path)) {
                if (found->executable) {
                    return found;
                }
                // Kept only as a fallback; a later folder may still hold an executable one.
                if (!firstEntry) {
                    firstEntry = found;
                }
            }
        }
        start = end + 1;
    }
    return firstEntry;
}

}  // namespace

std::optional<FoundProgram> findProgram(const std::string& name, const std::string& searchPath) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.find('/') != std::string::npos) {
        return examine(name);
    }
    return searchFolders(name, searchPath);
}

}  // namespace trelvo
