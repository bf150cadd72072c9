#include "platform/windows/file_system/file_version.h"

#include <cstdint>
#include <cstring>

namespace trelvo::win_files {

namespace {

std::int64_t ticks(const LARGE_INTEGER& time) {
    return static_cast<std::int64_t>(time.QuadPart);
}

// NTFS gives the 64-bit index in the low half of the 128-bit id and zeros above it, so the fold
// keeps it as it is; ReFS needs all 128 bits, which the fold still tells apart in practice.
std::uint64_t foldedFileId(const FILE_ID_128& id) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    static_assert(sizeof id.Identifier == sizeof low + sizeof high);
    std::memcpy(&low, id.Identifier, sizeof low);
    std::memcpy(&high, id.Identifier + sizeof low, sizeof high);
    return low ^ high;
}

}  // namespace

std::optional<FileVersion> versionOfHandle(HANDLE handle) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    FileVersion version;
    if (FILE_ID_INFO idInfo{};
        ::GetFileInformationByHandleEx(handle, FileIdInfo, &idInfo, sizeof idInfo)) {
        version.device = idInfo.VolumeSerialNumber;
        version.file = foldedFileId(idInfo.FileId);
    } else {
        version.device = information.dwVolumeSerialNumber;
        version.file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                       information.nFileIndexLow;
    }
    version.size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    // The basic information has the change time beside the last write time: a write that keeps
    // the size and sets the write time back (as a copy with its times does) still changes it.
    if (FILE_BASIC_INFO basic{};
        ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)) {
        version.modified = ticks(basic.LastWriteTime);
        version.changed = ticks(basic.ChangeTime);
    } else {
        ULARGE_INTEGER written{};
        written.LowPart = information.ftLastWriteTime.dwLowDateTime;
        written.HighPart = information.ftLastWriteTime.dwHighDateTime;
        version.modified = static_cast<std::int64_t>(written.QuadPart);
    }
    return version;
}

}  // namespace trelvo::win_files
