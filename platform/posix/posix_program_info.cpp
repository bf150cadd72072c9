// POSIX, except for the first place it looks: Linux names the running executable in
// /proc/self/exe. Where that is missing (another system, no /proc), argv[0] is resolved.
#include "platform/posix/posix_program_info.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/posix/environment_variable.h"

namespace trelvo {

namespace {

// readlink() adds no terminating zero and cuts a long target without saying so. A result that
// fills the buffer may therefore be cut and counts as a failure; the empty string makes
// posixProgramInfo() turn to argv[0].
std::string executableFromProc() {
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return {};
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// With a null buffer getcwd() allocates the result itself, so it is released with free(). Empty
// when the folder cannot be determined.
std::string currentFolder() {
    std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

// The first PATH entry that holds an executable of this name, as the shell found it; an empty
// entry is the current folder.
std::string searchPath(const std::string& name) {
    const std::string entries = environmentVariable("PATH").value_or("");
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = entries.find(':', start);
        const std::string_view folder =
            std::string_view(entries).substr(start, end == std::string::npos ? end : end - start);
        std::string candidate(folder.empty() ? std::string_view(".") : folder);
        candidate.append("/").append(name);
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (end == std::string::npos) {
            return name;
        }
        start = end + 1;
    }
}

// realpath() also resolves symbolic links but needs an existing file. When it fails, the path is
// only made absolute textually, with links and ".." left in it.
std::string absolute(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    if (resolved) {
        return resolved.get();
    }
    return !path.empty() && path.front() == '/' ? path : currentFolder() + "/" + path;
}

std::string executableFromArgument(const char* argument) {
    const std::string name = argument != nullptr ? argument : "";
    if (name.empty()) {
        return {};
    }
    return absolute(name.find('/') == std::string::npos ? searchPath(name) : name);
}

}  // namespace

// "/opt/tools/run.bin" gives folder "/opt/tools" and name "run"; "run" alone gives folder "." and
// name "run".
ExecutableName splitExecutablePath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    ExecutableName parts;
    parts.folder = slash == std::string::npos ? "." : path.substr(0, slash);
    if (slash == 0) {
        parts.folder = "";  // the root folder: folder + "/" + file still names it
    }
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    // Only the last extension goes: "a.tar.gz" becomes "a.tar", while ".profile" has its dot at 0
    // and stays whole.
    if (dot != std::string::npos && dot > 0) {
        file.erase(dot);
    }
    parts.name = file;
    return parts;
}

ProgramInfo posixProgramInfo(int argc, char** argv, int major, int minor, int revision,
                             std::string commandLine) {
    std::string executable = executableFromProc();
    if (executable.empty()) {
        executable = executableFromArgument(argc > 0 ? argv[0] : nullptr);
    }
    const ExecutableName parts = splitExecutablePath(executable);
    ProgramInfo info;
    info.name = parts.name;
    info.folder = parts.folder;
    info.separator = '/';
    info.major = major;
    info.minor = minor;
    info.revision = revision;
    info.commandLine = std::move(commandLine);
    return info;
}

}  // namespace trelvo
