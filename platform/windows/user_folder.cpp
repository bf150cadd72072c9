#include "platform/windows/user_folder.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/program_files_folder.h"
#include "platform/windows/folder_access.h"
#include "platform/windows/system_path.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/win32_error_reason.h"

namespace trelvo {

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
    const bool writable = win_files::mayCreateFilesIn(executableFolder);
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
