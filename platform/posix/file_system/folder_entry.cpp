#include "platform/posix/file_system/folder_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/file_system/path_names.h"

namespace trelvo {

namespace {

// The kernel's own limit on links followed in one name.
constexpr int kMaxLinkHops = 40;

// O_PATH where the folder may not be read: a folder the user may only write and search
// (mode 0333) still takes new files and renames, which is all that is done in it.
int openFolderAt(int base, const char* name) {
    const int fd = ::openat(base, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) {
        return fd;
    }
    return ::openat(base, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// A folder whose path is longer than PATH_MAX, one name at a time; the links on the way are
// followed as the kernel would follow them.
int openFolderPieceByPiece(const std::string& path) {
    UniqueFd current(openFolderAt(AT_FDCWD, path.front() == '/' ? "/" : "."));
    std::size_t begin = 0;
    while (current.isOpen() && begin < path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        if (end > begin) {
            const std::string piece = path.substr(begin, end - begin);
            current = UniqueFd(openFolderAt(current.get(), piece.c_str()));
        }
        begin = end + 1;
    }
    return current.release();
}

UniqueFd openFolder(const std::string& path) {
    int fd = openFolderAt(AT_FDCWD, path.c_str());
    if (fd < 0 && errno == ENAMETOOLONG) {
        fd = openFolderPieceByPiece(path);
    }
    return UniqueFd(fd);
}

FolderEntry openEntry(const std::string& path, FileOperation operation,
                      const std::string& reportedName) {
    const std::size_t slash = path.rfind('/');
    FolderEntry entry{UniqueFd(), slash == std::string::npos ? "" : path.substr(0, slash + 1),
                      fileNameOf(path)};
    entry.folder = openFolder(folderOf(path));
    if (!entry.folder.isOpen()) {
        throw fileError(operation, reportedName, errno);
    }
    return entry;
}

}  // namespace

std::optional<struct stat> FolderEntry::status() const {
    struct stat status {};
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return status;
}

FolderEntry FolderEntry::copy() const {
    return FolderEntry{UniqueFd(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0)), prefix, name};
}

FolderEntry resolveEntry(const std::string& path, FileOperation operation,
                         const std::string& reportedName) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        FolderEntry entry = openEntry(current, operation, reportedName);
        const std::optional<struct stat> status = entry.status();
        if (!status || !S_ISLNK(status->st_mode)) {
            // Whatever is wrong with a name that cannot be examined is reported by the
            // operation that uses it.
            return entry;
        }
        std::string target;
        if (const int error = readLinkAt(entry.folder.get(), entry.name, target); error != 0) {
            throw fileError(operation, reportedName, error);
        }
        // "dir/../x" is resolved by the kernel from the real folder of dir, so joining the
        // texts leads where the link leads even when the folder is reached through a link.
        current = !target.empty() && target.front() == '/' ? target : entry.prefix + target;
    }
    throw fileError(operation, reportedName, ELOOP);
}

void syncFolderBestEffort(const FolderEntry& entry) noexcept {
    const UniqueFd readable(::openat(entry.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.isOpen()) {
        ::fsync(readable.get());
    }
}

std::string descriptorName(int fd, const std::string& fallback) {
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 ? name : fallback;
}

}  // namespace trelvo
