// POSIX calls, with one hint that only Linux has: startWriteback asks sync_file_range to begin
// the write-back; elsewhere it does nothing, and the final fsync writes everything.
#include "platform/posix/fd_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/posix/posix_interruption.h"

namespace trelvo {

int writeAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    return writeAll(fd, data, size, written);
}

int writeAll(int fd, const char* data, std::size_t size, std::size_t& taken) {
    taken = 0;
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR && !signalEndsTheRun()) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            // A write that takes nothing and reports nothing would loop for ever; only a full
            // device behaves like this.
            return ENOSPC;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        taken += static_cast<std::size_t>(written);
        // A write to a pipe that a signal cut short reports the part it wrote; the rest would
        // wait again for a reader that may never come.
        if (size > 0 && signalEndsTheRun()) {
            return EINTR;
        }
    }
    return 0;
}

namespace {

// Skips `written` bytes of the pieces and the empty pieces behind them.
void advance(iovec*& pieces, std::size_t& count, std::size_t written) {
    while (count > 0 && written >= pieces->iov_len) {
        written -= pieces->iov_len;
        ++pieces;
        --count;
    }
    if (count > 0) {
        pieces->iov_base = static_cast<char*>(pieces->iov_base) + written;
        pieces->iov_len -= written;
    }
}

}  // namespace

int writevAll(int fd, iovec* pieces, std::size_t count) {
    advance(pieces, count, 0);
    while (count > 0) {
        const int batch = static_cast<int>(std::min<std::size_t>(count, IOV_MAX));
        const ssize_t written = ::writev(fd, pieces, batch);
        if (written < 0) {
            if (errno == EINTR && !signalEndsTheRun()) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;  // the first piece is not empty: as in writeAll, only a full device
        }
        const std::size_t before = count;
        advance(pieces, count, static_cast<std::size_t>(written));
        const bool shortWrite = before - count < static_cast<std::size_t>(batch);
        // As in writeAll: the rest of a write that a signal cut short would wait again for a
        // reader that may never come.
        if (shortWrite && signalEndsTheRun()) {
            return EINTR;
        }
    }
    return 0;
}

ssize_t readRetrying(int fd, char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t count = ::read(fd, buffer, capacity);
        if (count >= 0 || errno != EINTR || signalEndsTheRun()) {
            return count;
        }
    }
}

int syncToDisk(int fd) {
    for (;;) {
        if (::fsync(fd) == 0) {
            return 0;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EINVAL || errno == EROFS ? 0 : errno;
    }
}

void startWriteback(int fd, off_t offset, off_t length) noexcept {
#ifdef __linux__
    ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)offset;
    (void)length;
#endif
}

}  // namespace trelvo
