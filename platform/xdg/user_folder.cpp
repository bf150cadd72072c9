#include "platform/xdg/user_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/posix/environment_variable.h"
#include "platform/posix/posix_error_reason.h"
#include "platform/shared/program_files_folder.h"

namespace trelvo {
namespace {

// HOME first, as every program of the user's session sees it; the password entry where the
// session has none (a service, a cron job).
std::optional<std::string> homeFolder() {
    if (auto home = environmentVariable("HOME")) {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') {
        return std::string(entry->pw_dir);
    }
    return std::nullopt;
}

bool mayCreateFilesIn(const std::string& folder) {
    const std::string name = folder.empty() ? "/" : folder;
    // Creating an entry needs both write and search permission on the folder. AT_EACCESS tests
    // with the effective ids, by which a later open() is judged too.
    return ::faccessat(AT_FDCWD, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// mkdir -p, private to the user as the XDG rules ask. Returns 0 or the error number.
int makeFolders(const std::string& folder) {
    // The search starts behind a leading slash, so "/home/u/.config" makes "/home", "/home/u" and
    // then the whole path. npos marks that last round and must end the loop before the next find.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // mkdir() gives EEXIST for a plain file of that name too, so the end result must be checked to
    // be a folder.
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return errno;
    }
    return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

bool isSystemProgramFolder(const std::string& folder) {
    for (const char* system : {"/usr/bin", "/usr/local/bin", "/bin", "/sbin", "/usr/sbin"}) {
        if (folder == system) {
            return true;
        }
    }
    return false;
}

std::string userProgramFolder(const std::optional<std::string>& configHome,
                              const std::optional<std::string>& home) {
    if (configHome && !configHome->empty() && configHome->front() == '/') {
        return *configHome + "/trelvo";
    }
    if (home && !home->empty()) {
        // One trailing slash is dropped: "/home/u/" gives "/home/u/.config/trelvo", and "/" gives
        // "/.config/trelvo".
        const std::string base = home->back() == '/' ? home->substr(0, home->size() - 1) : *home;
        return base + "/.config/trelvo";
    }
    return {};
}

std::string posixProgramFilesFolder(const std::string& executableFolder, std::string& warnings) {
    const bool writable =
        !isSystemProgramFolder(executableFolder) && mayCreateFilesIn(executableFolder);
    const std::string userFolder =
        writable ? std::string()
                 : userProgramFolder(environmentVariable("XDG_CONFIG_HOME"), homeFolder());
    std::string folder = programFilesFolder(executableFolder, writable, userFolder);
    if (folder != executableFolder) {
        if (const int error = makeFolders(folder); error != 0) {
            warnings += "Warnung: Der Ordner \"" + folder +
                        "\" für die Programmdateien kann nicht angelegt werden: " +
                        germanErrorReason(error) + ".\n";
        }
    }
    return folder;
}

}  // namespace trelvo
