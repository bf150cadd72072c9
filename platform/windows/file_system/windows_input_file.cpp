#include "platform/windows/file_system/windows_input_file.h"

#include <algorithm>

#include "platform/windows/file_system/file_version.h"
#include "platform/windows/file_system/windows_file_error_messages.h"
#include "platform/windows/system_path.h"

namespace trelvo::win_files {

namespace {

constexpr std::size_t kLargestRead = std::size_t{64} * 1024 * 1024;
// Readers and the rename or removal of the name, but no writer (see the header).
constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_DELETE;

bool isFolder(const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

WindowsInputFile::WindowsInputFile(const std::string& path, FileCalls& calls,
                                   const SharingRetry& retry)
    : path_(path) {
    const std::wstring name = systemPath(path);
    const DWORD error = retryWhileHeld(calls, retry, name, [&] {
        handle_ = FileHandle(::CreateFileW(name.c_str(), GENERIC_READ, kSharing, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        return handle_.isOpen() ? ERROR_SUCCESS : ::GetLastError();
    });
    if (error != ERROR_SUCCESS) {
        // A folder cannot be opened as a file at all: the system only says "access denied".
        if (isFolder(name)) {
            throw fileError(Operation::OpenForReading, path_, kIsAFolder);
        }
        throw fileError(Operation::OpenForReading, path_, error);
    }
    onDisk_ = ::GetFileType(handle_.get()) == FILE_TYPE_DISK;
    if (onDisk_) {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle_.get(), &size)) {
            throw fileError(Operation::OpenForReading, path_, ::GetLastError());
        }
        size_ = static_cast<std::uint64_t>(size.QuadPart);
    }
    version_ = versionOfHandle(handle_.get());
}

std::size_t WindowsInputFile::read(char* buffer, std::size_t capacity) {
    DWORD count = 0;
    const auto wanted = static_cast<DWORD>(std::min(capacity, kLargestRead));
    if (!::ReadFile(handle_.get(), buffer, wanted, &count, nullptr)) {
        const DWORD error = ::GetLastError();
        // The writer of a pipe has closed its end: that is the end of the input.
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
            return 0;
        }
        throw fileError(Operation::Read, path_, error);
    }
    return count;
}

}  // namespace trelvo::win_files
