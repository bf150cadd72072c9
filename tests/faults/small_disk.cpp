#include "tests/faults/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace trelvo::testing {
namespace {

std::string failed(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeProcFile(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file.flush());
}

// Root needs only a mount namespace; another user first becomes root of a user namespace of
// its own, mapped to itself, as `unshare --user --map-root-user --mount` does.
std::string enterOwnMountNamespace() {
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            return failed("unshare(CLONE_NEWNS)");
        }
    } else {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return failed("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
        }
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return "cannot map this user into its user namespace";
        }
    }
    // Without this a mount could still travel back to the machine's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return failed("making the mounts private");
    }
    return {};
}

}  // namespace

SmallDisk::SmallDisk(const std::string& folder, std::uint64_t bytes) : folder_(folder) {
    failure_ = enterOwnMountNamespace();
    if (!failure_.empty()) {
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        failure_ = failed("mount -t tmpfs -o " + options);
    }
}

SmallDisk::~SmallDisk() {
    if (failure_.empty()) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

void SmallDisk::fill(const std::string& name) const {
    // Never on the real disk.
    if (!failure_.empty()) {
        throw std::logic_error("the small disk is not mounted; nothing is filled");
    }
    const std::string path = folder_ + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error(failed("cannot create " + path));
    }
    // tmpfs hands out whole pages: once a page-sized write finds no room, no page is left.
    const std::vector<char> page(4096, 'x');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    const int error = errno;
    ::close(fd);
    if (error != ENOSPC) {
        errno = error;
        throw std::runtime_error(failed("filling " + path));
    }
}

}  // namespace trelvo::testing
