#include "platform/posix/file_system/temporary_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace trelvo {

namespace {

// Far more than any folder holds by accident; beyond it something is filling the folder on
// purpose and giving up is better than trying for ever.
constexpr int kMaxAttempts = 10000;

std::size_t longestNameIn(int folder) {
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

bool continuesACharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// ".tmp" for the first attempt, ".N.tmp" for the later ones. Appended piece by piece: for
// `"." + std::to_string(attempt)` GCC 12 warns at -O3 of an overlapping copy that cannot happen.
std::string attemptEnding(int attempt) {
    if (attempt == 0) {
        return ".tmp";
    }
    std::string ending = ".";
    ending += std::to_string(attempt);
    ending += ".tmp";
    return ending;
}

}  // namespace

std::string temporaryName(const std::string& stem, int attempt, std::size_t longest) {
    const std::string ending = attemptEnding(attempt);
    if (stem.size() + ending.size() <= longest) {
        return stem + ending;
    }
    std::size_t kept = longest > ending.size() ? longest - ending.size() : 0;
    while (kept > 0 && continuesACharacter(stem[kept])) {
        --kept;
    }
    return stem.substr(0, kept) + ending;
}

TemporaryFile createTemporaryFile(const FolderEntry& entry, bool hidden, FileOperation operation,
                                  const std::string& reportedName) {
    const std::string stem = hidden ? "." + entry.name : entry.name;
    const std::size_t longest = longestNameIn(entry.folder.get());
    const auto failure = [&](const std::string& name, int error) {
        return fileError(operation, reportedName.empty() ? entry.prefix + name : reportedName,
                         error);
    };
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string name = temporaryName(stem, attempt, longest);
        UniqueFd fd(::openat(entry.folder.get(), name.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.isOpen()) {
            struct stat status {};
            if (::fstat(fd.get(), &status) != 0) {
                const int error = errno;
                ::unlinkat(entry.folder.get(), name.c_str(), 0);
                throw failure(name, error);
            }
            std::string path = entry.prefix + name;
            return TemporaryFile{std::move(fd), std::move(name), std::move(path),
                                 FileIdentity::of(status)};
        }
        // O_EXCL also fails with EEXIST on a link, a dangling one included.
        if (errno != EEXIST) {
            throw failure(name, errno);
        }
    }
    throw failure(temporaryName(stem, 0, longest), EEXIST);
}

}  // namespace trelvo
