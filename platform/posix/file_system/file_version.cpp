/*
 * Builds a file's version from its status, giving none for anything but a regular file.
 */
#include "platform/posix/file_system/file_version.h"

namespace trelvo {

namespace {

// 2 s and 5 ns give 2000000005. The cast comes before the multiplication, which would overflow a
// 32-bit time_t.
std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileVersion> versionFromStatus(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileVersion{static_cast<std::uint64_t>(status.st_dev),
                       static_cast<std::uint64_t>(status.st_ino),
                       static_cast<std::uint64_t>(status.st_size), nanoseconds(status.st_mtim),
                       nanoseconds(status.st_ctim)};
}

}  // namespace trelvo
