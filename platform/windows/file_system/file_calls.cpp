#include "platform/windows/file_system/file_calls.h"

#include "platform/windows/file_system/replace_file_names.h"
#include "platform/windows/system_path.h"

namespace trelvo::win_files {

namespace {

DWORD resultOf(BOOL succeeded) {
    return succeeded ? ERROR_SUCCESS : ::GetLastError();
}

// The renames are given full paths: ReplaceFileW of some systems (Wine's among them) refuses a
// name relative to the current folder with "invalid folder name", so a run on "a.txt" typed in
// a batch file would fail where the same file named in full succeeds.
std::wstring fullName(const std::wstring& name) {
    const bool prefixed = name.rfind(LR"(\\?\)", 0) == 0 || name.rfind(LR"(\\.\)", 0) == 0;
    return prefixed ? name : fullPath(name);
}

}  // namespace

DWORD FileCalls::write(HANDLE file, const char* data, DWORD size, DWORD& written) {
    written = 0;
    return resultOf(::WriteFile(file, data, size, &written, nullptr));
}

DWORD FileCalls::append(HANDLE file, const char* data, DWORD size, DWORD& written) {
    written = 0;
    OVERLAPPED atTheEnd{};
    atTheEnd.Offset = 0xFFFFFFFF;
    atTheEnd.OffsetHigh = 0xFFFFFFFF;
    return resultOf(::WriteFile(file, data, size, &written, &atTheEnd));
}

DWORD FileCalls::flush(HANDLE file) {
    return resultOf(::FlushFileBuffers(file));
}

DWORD FileCalls::replace(const std::wstring& replaced, const std::wstring& replacement) {
    return resultOf(::ReplaceFileW(fullName(replaced).c_str(), fullName(replacement).c_str(),
                                   nullptr, 0, nullptr, nullptr));
}

bool FileCalls::replaceTakes(const std::wstring& replaced) {
    return !runsUnderWine() || wineReplaceFileTakes(replaced);
}

DWORD FileCalls::move(const std::wstring& from, const std::wstring& to) {
    return resultOf(::MoveFileExW(fullName(from).c_str(), fullName(to).c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

void FileCalls::pause(DWORD milliseconds) {
    ::Sleep(milliseconds);
}

bool isHeldByAnotherProgram(DWORD error, const std::wstring& path) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
        return true;
    }
    if (error != ERROR_ACCESS_DENIED) {
        return false;
    }
    // A file whose deletion waits for the last handle refuses every access, even a look at
    // its attributes; a file that is protected says so in its attributes and stays protected.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD lookError = ::GetLastError();
        return lookError == ERROR_ACCESS_DENIED || lookError == ERROR_DELETE_PENDING;
    }
    return (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

}  // namespace trelvo::win_files
