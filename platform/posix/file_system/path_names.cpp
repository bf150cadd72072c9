#include "platform/posix/file_system/path_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/posix/file_system/posix_file_error_messages.h"

namespace trelvo {

namespace {

// The kernel's own limit on links followed in one name.
constexpr int kMaxLinkHops = 40;

}  // namespace

int readLinkAt(int folder, const std::string& name, std::string& target) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string followSymbolicLinks(const std::string& path, FileOperation operation,
                                const LinkCheck& check) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            // Whatever is wrong with a name that cannot be examined is reported by the
            // operation that uses it.
            return current;
        }
        check(current, status);
        std::string target;
        if (const int error = readLinkAt(AT_FDCWD, current, target); error != 0) {
            throw fileError(operation, path, error);
        }
        // "dir/../x" is resolved by the kernel from the real folder of dir, so joining the
        // texts leads where the link leads even when the folder is reached through a link.
        current =
            !target.empty() && target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    throw fileError(operation, path, ELOOP);
}

mode_t currentUmask() {
    // umask() can only be read by setting it; the program runs on one thread, so putting the
    // old value back at once is safe.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string canonicalName(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string name(resolved);
    std::free(resolved);
    return name;
}

}  // namespace trelvo
