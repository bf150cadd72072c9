#include "platform/windows/file_system/append_lock.h"

namespace trelvo::win_files {
namespace {

// 2^62: no log gets near it, and it stays clear of the top of the range, which some file
// systems refuse to lock.
constexpr DWORD kOffsetHigh = 0x40000000;

}  // namespace

OVERLAPPED AppendLock::position() {
    OVERLAPPED at{};
    at.OffsetHigh = kOffsetHigh;
    return at;
}

AppendLock::AppendLock(HANDLE file) : file_(file) {
    OVERLAPPED at = position();
    locked_ = ::LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
}

void AppendLock::unlock() noexcept {
    if (locked_) {
        OVERLAPPED at = position();
        ::UnlockFileEx(file_, 0, 1, 0, &at);
        locked_ = false;
    }
}

}  // namespace trelvo::win_files
