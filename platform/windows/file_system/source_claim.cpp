#include "platform/windows/file_system/source_claim.h"

#include "platform/windows/file_system/windows_file_error_messages.h"

namespace trelvo::win_files {

namespace {

// 4 EiB: beyond what NTFS, ReFS or a Linux file system under Wine lets a file grow to, and
// within the signed 64-bit offsets that Wine hands on to the Unix locks.
constexpr DWORD kClaimOffsetHigh = 0x40000000;
constexpr DWORD kClaimLength = 1;

}  // namespace

std::optional<SourceClaim> SourceClaim::take(HANDLE opened, const std::string& path) {
    // LockFileEx needs read or write access; reading lets nobody else's open fail on this
    // handle, since every program that lets others look at a file lets them read it.
    FileHandle handle(::ReOpenFile(opened, GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0));
    if (!handle.isOpen()) {
        throw fileError(Operation::OpenForReading, path, ::GetLastError());
    }
    OVERLAPPED range{};
    range.Offset = 0;
    range.OffsetHigh = kClaimOffsetHigh;
    if (!::LockFileEx(handle.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                      kClaimLength, 0, &range) &&
        ::GetLastError() == ERROR_LOCK_VIOLATION) {
        return std::nullopt;
    }
    return SourceClaim(std::move(handle));
}

}  // namespace trelvo::win_files
