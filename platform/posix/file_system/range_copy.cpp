#include "platform/posix/file_system/range_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/posix/fd_io.h"
#include "platform/posix/posix_interruption.h"

namespace trelvo {

namespace {

// One call copies at most this much, so that a signal is looked at now and then.
constexpr std::uint64_t kLargestSystemCopy = 1u << 30;

#ifdef __linux__
ssize_t copyInsideTheSystem(int from, off_t* fromOffset, int to, off_t* toOffset, std::size_t size,
                            unsigned int flags) {
    return ::copy_file_range(from, fromOffset, to, toOffset, size, flags);
}
#endif

// False when the copy has to go on another way: the call is missing or refuses these files
// (EXDEV, ENOSYS, EINVAL, EOPNOTSUPP), or it failed for a reason the plain copy reports with the
// file it belongs to.
bool copyBySystem(int from, int to, off_t& offset, off_t end, SystemCopy systemCopy, int& error) {
    while (offset < end) {
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(end - offset, kLargestSystemCopy));
        const ssize_t copied = systemCopy(from, &offset, to, nullptr, piece, 0);
        if (copied > 0) {
            continue;  // the call moved `offset` on
        }
        if (copied < 0 && errno == EINTR) {
            if (signalEndsTheRun()) {
                error = EINTR;
                return true;
            }
            continue;
        }
        return false;
    }
    return true;
}

RangeCopyResult copyThrough(int from, int to, off_t offset, off_t end, char* scratch,
                            std::size_t scratchSize) {
    while (offset < end) {
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(end - offset, scratchSize));
        const ssize_t got = ::pread(from, scratch, piece, offset);
        if (got < 0) {
            if (errno == EINTR && !signalEndsTheRun()) {
                continue;
            }
            return {errno, true, false};
        }
        if (got == 0) {
            return {0, true, true};
        }
        if (const int error = writeAll(to, scratch, static_cast<std::size_t>(got)); error != 0) {
            return {error, false, false};
        }
        offset += got;
    }
    return {};
}

}  // namespace

SystemCopy systemRangeCopy() {
#ifdef __linux__
    return copyInsideTheSystem;
#else
    return nullptr;
#endif
}

RangeCopyResult copyBeginning(int from, int to, std::uint64_t size, char* scratch,
                              std::size_t scratchSize, SystemCopy systemCopy) {
    off_t offset = 0;
    const off_t end = static_cast<off_t>(size);
    if (systemCopy) {
        int error = 0;
        if (copyBySystem(from, to, offset, end, systemCopy, error)) {
            return {error, false, false};
        }
    }
    return copyThrough(from, to, offset, end, scratch, scratchSize);
}

}  // namespace trelvo
