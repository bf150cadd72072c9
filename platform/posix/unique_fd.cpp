#include "platform/posix/unique_fd.h"

#include <unistd.h>

#include <cerrno>

namespace trelvo {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void UniqueFd::reset() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

int UniqueFd::closeChecked() noexcept {
    const int fd = release();
    if (fd < 0 || ::close(fd) == 0) {
        return 0;
    }
    // On Linux the descriptor is released even when close() is interrupted, and the bytes
    // were synced before, so an interruption loses nothing.
    return errno == EINTR ? 0 : errno;
}

}  // namespace trelvo
