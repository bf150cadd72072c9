#include "platform/windows/log_beginning.h"

#include <windows.h>

#include "platform/shared/program_file_text.h"
#include "platform/windows/file_handle.h"
#include "platform/windows/system_path.h"
#include "platform/windows/windows_file_errors.h"

namespace trelvo::win_files {

std::string logBeginning(const std::string& path, FileCalls& calls, const SharingRetry& retry) {
    const std::wstring name = systemPath(path);
    FileHandle handle;
    // Every sharing: a second instance that appends at the same time must not be kept out.
    const DWORD openError = retryWhileHeld(calls, retry, name, [&] {
        handle = FileHandle(::CreateFileW(name.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return handle.isOpen() ? ERROR_SUCCESS : ::GetLastError();
    });
    // A device or a pipe could make the read wait; the append refuses it anyway.
    if (openError != ERROR_SUCCESS || ::GetFileType(handle.get()) != FILE_TYPE_DISK) {
        return {};
    }
    std::string bytes(kLogBeginningBytes, '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD count = 0;
        if (!::ReadFile(handle.get(), bytes.data() + filled,
                        static_cast<DWORD>(bytes.size() - filled), &count, nullptr)) {
            throw fileError(Operation::Read, path, ::GetLastError());
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace trelvo::win_files
