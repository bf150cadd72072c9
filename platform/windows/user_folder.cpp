#include "platform/windows/user_folder.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/program_files_folder.h"
#include "platform/windows/system_path.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32_error_reason.h"

namespace trelvo {
namespace {

// Whether a new file can be made in the folder, found out by making one: the access rules of a
// Windows folder (inherited entries, groups, a read-only medium) are the system's to judge. The
// probe is gone again when its handle closes.
bool mayCreateFilesIn(const std::string& folder) {
    const std::wstring probe = win_files::systemPath(
        folder + "\\trelvo-schreibtest-" + std::to_string(::GetCurrentProcessId()) + ".tmp");
    const HANDLE handle = ::CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(handle);
    return true;
}

}  // namespace

std::string windowsUserProgramFolder() {
    PWSTR roaming = nullptr;
    std::string folder;
    if (SUCCEEDED(
            ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming))) {
        folder = narrow(roaming) + "\\trelvo";
    }
    ::CoTaskMemFree(roaming);
    return folder;
}

std::string windowsProgramFilesFolder(const std::string& executableFolder, std::string& warnings) {
    const bool writable = mayCreateFilesIn(executableFolder);
    const std::string userFolder = writable ? std::string() : windowsUserProgramFolder();
    const std::string folder = programFilesFolder(executableFolder, writable, userFolder);
    if (folder != executableFolder &&
        !::CreateDirectoryW(win_files::systemPath(folder).c_str(), nullptr)) {
        if (const DWORD error = ::GetLastError(); error != ERROR_ALREADY_EXISTS) {
            warnings += "Warnung: Der Ordner \"" + folder +
                        "\" für die Programmdateien kann nicht angelegt werden: " +
                        germanWin32ErrorReason(error) + ".\n";
        }
    }
    return folder;
}

}  // namespace trelvo
