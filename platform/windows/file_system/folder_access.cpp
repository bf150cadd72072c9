#include "platform/windows/file_system/folder_access.h"

#include <windows.h>

#include "platform/windows/system_path.h"

namespace trelvo::win_files {

bool mayCreateFilesIn(const std::string& folder) {
    const std::wstring probe = systemPath(folder + "\\trelvo-schreibtest-" +
                                          std::to_string(::GetCurrentProcessId()) + ".tmp");
    const HANDLE handle = ::CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

std::string shortPathOf(const std::string& path) {
    const std::wstring name = systemPath(path);
    // The first call tells the size the name needs, its terminating zero included.
    const DWORD needed = ::GetShortPathNameW(name.c_str(), nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::wstring shortName(needed, L'\0');
    const DWORD length = ::GetShortPathNameW(name.c_str(), shortName.data(), needed);
    if (length == 0 || length >= needed) {
        return {};
    }
    shortName.resize(length);
    const std::string shortPath = displayPath(shortName);
    return shortPath == displayPath(name) ? std::string() : shortPath;
}

}  // namespace trelvo::win_files
