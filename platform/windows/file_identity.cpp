/*
 * Decides whether two names reach the same folder entry. Both are opened with openForQuery() and
 * compared by volume and file id; final paths are asked for only when the ids agree and the file
 * has several links. Both handles stay open until the answer is known, so neither id can pass to a
 * new file in between. A name that cannot be opened or identified counts as different.
 */
#include "platform/windows/file_identity.h"

#include <windows.h>

#include <cstring>
#include <optional>

#include "platform/windows/file_handle.h"
#include "platform/windows/system_path.h"

namespace trelvo::win_files {

namespace {

struct Identity {
    ULONGLONG volume = 0;
    unsigned char fileId[16] = {};
    DWORD links = 0;

    bool operator==(const Identity& other) const {
        // The link count is left out: it may change between the two queries and does not identify
        // a file.
        return volume == other.volume && std::memcmp(fileId, other.fileId, sizeof fileId) == 0;
    }
};

std::optional<Identity> identityOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        return std::nullopt;
    }
    Identity identity;
    identity.links = information.nNumberOfLinks;
    // The 128-bit id where the file system has one (ReFS needs it); the classic 64-bit index
    // otherwise.
    FILE_ID_INFO idInfo{};
    if (::GetFileInformationByHandleEx(handle, FileIdInfo, &idInfo, sizeof idInfo)) {
        identity.volume = idInfo.VolumeSerialNumber;
        static_assert(sizeof idInfo.FileId == sizeof identity.fileId);
        std::memcpy(identity.fileId, &idInfo.FileId, sizeof identity.fileId);
    } else {
        identity.volume = information.dwVolumeSerialNumber;
        const ULONGLONG index =
            (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
        // Fills 8 of the 16 bytes; the others stay zero from the initializer, so comparing all 16
        // is well defined.
        std::memcpy(identity.fileId, &index, sizeof index);
    }
    return identity;
}

bool equalIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

FileHandle openForQuery(const std::string& path) {
    // Access 0 asks for attributes only, so a file that another program refuses to share still
    // opens. FILE_FLAG_BACKUP_SEMANTICS is what lets folders open.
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
        // On success the length leaves out the terminating zero, otherwise it is the size needed
        // with it: a path of 300 characters returns 301 for the first buffer of 260, and the loop
        // asks again.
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
    const std::optional<Identity> one = identityOf(first.get());
    const std::optional<Identity> other = identityOf(second.get());
    if (!one || !other || !(*one == *other)) {
        return false;
    }
    if (one->links <= 1) {
        return true;
    }
    // Names in Windows folders are compared without regard to case.
    const std::wstring finalOne = finalPathOf(first.get());
    // Two failed lookups would both be empty and compare equal, so an empty path is never a match.
    return !finalOne.empty() && equalIgnoringCase(finalOne, finalPathOf(second.get()));
}

}  // namespace trelvo::win_files
