#include "platform/windows/file_system/file_identity.h"

#include <windows.h>

#include <cstring>
#include <optional>

#include "platform/windows/file_system/file_handle.h"
#include "platform/windows/system_path.h"

namespace trelvo::win_files {

namespace {

// The link count beside the identity: hard links are told apart by their final paths.
struct Entry {
    FileIdentity identity;
    DWORD links = 0;
};

std::optional<Entry> entryOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    std::optional<FileIdentity> identity = identityOfHandle(handle);
    if (!identity || !::GetFileInformationByHandle(handle, &information)) {
        return std::nullopt;
    }
    return Entry{*identity, information.nNumberOfLinks};
}

bool equalIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
    return volume == other.volume && std::memcmp(fileId, other.fileId, sizeof fileId) == 0;
}

std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    FileIdentity identity;
    if (FILE_ID_INFO idInfo{};
        ::GetFileInformationByHandleEx(handle, FileIdInfo, &idInfo, sizeof idInfo)) {
        identity.volume = idInfo.VolumeSerialNumber;
        static_assert(sizeof idInfo.FileId == sizeof identity.fileId);
        std::memcpy(identity.fileId, &idInfo.FileId, sizeof identity.fileId);
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        return std::nullopt;
    }
    identity.volume = information.dwVolumeSerialNumber;
    const ULONGLONG index =
        (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    std::memcpy(identity.fileId, &index, sizeof index);
    return identity;
}

FileHandle openEntryForQuery(const std::wstring& systemName) {
    return FileHandle(::CreateFileW(
        systemName.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

FileHandle openForQuery(const std::string& path) {
    return FileHandle(::CreateFileW(systemPath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::wstring finalPathOf(HANDLE handle) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(length + 1);
    }
}

bool isSameEntry(const std::string& a, const std::string& b) {
    const FileHandle first = openForQuery(a);
    const FileHandle second = openForQuery(b);
    if (!first.isOpen() || !second.isOpen()) {
        return false;
    }
    const std::optional<Entry> one = entryOf(first.get());
    const std::optional<Entry> other = entryOf(second.get());
    if (!one || !other || !(one->identity == other->identity)) {
        return false;
    }
    if (one->links <= 1) {
        return true;
    }
    // Names in Windows folders are compared without regard to case.
    const std::wstring finalOne = finalPathOf(first.get());
    return !finalOne.empty() && equalIgnoringCase(finalOne, finalPathOf(second.get()));
}

}  // namespace trelvo::win_files
