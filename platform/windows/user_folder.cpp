#include "platform/windows/user_folder.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/shared/program_files_folder.h"
#include "platform/windows/file_system/folder_access.h"
#include "platform/windows/system_path.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error_reason.h"

namespace trelvo {
namespace {

// The long form of a name whose parts exist (C:\PROGRA~1 is C:\Program Files), else the name.
std::wstring longNameOf(const std::wstring& name) {
    // Without a buffer the call returns the size with the terminating null; with one it returns
    // the length without it. A length of at least size therefore means that the name grew between
    // the calls, and the given name is kept.
    const DWORD size = ::GetLongPathNameW(name.c_str(), nullptr, 0);
    if (size == 0) {
        return name;
    }
    std::wstring longName(size, L'\0');
    const DWORD length = ::GetLongPathNameW(name.c_str(), longName.data(), size);
    if (length == 0 || length >= size) {
        return name;
    }
    longName.resize(length);
    return longName;
}

// Upper case as the file system folds names: the same for every locale.
std::wstring upperCaseOf(const std::wstring& name) {
    std::wstring upper(name.size(), L'\0');
    // Fails for an empty name, which then comes back as it is.
    const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.c_str(),
                                       static_cast<int>(name.size()), upper.data(),
                                       static_cast<int>(upper.size()), nullptr, nullptr, 0);
    if (length <= 0) {
        return name;
    }
    upper.resize(static_cast<std::size_t>(length));
    return upper;
}

// A name as Windows compares names: absolute, long names for short ones, one letter case, and
// without a "\\?\" prefix (a program started by such a name).
std::string comparableName(const std::string& path) {
    return win_files::displayPath(upperCaseOf(longNameOf(win_files::fullPath(widen(path)))));
}

}  // namespace

std::string windowsUserProgramFolder() {
    PWSTR roaming = nullptr;
    std::string folder;
    // The shell allocates the string, and it has to be released with CoTaskMemFree whether or not
    // the call succeeds; a null pointer is allowed there.
    if (SUCCEEDED(
            ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &roaming))) {
        folder = narrow(roaming) + "\\trelvo";
    }
    ::CoTaskMemFree(roaming);
    return folder;
}

std::string windowsProgramFilesRoot() {
    PWSTR programFiles = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_ProgramFiles, KF_FLAG_DEFAULT, nullptr,
                                         &programFiles))) {
        folder = narrow(programFiles);
    }
    ::CoTaskMemFree(programFiles);
    return folder;
}

bool liesInProgramFiles(const std::string& folder) {
    const std::string root = windowsProgramFilesRoot();
    // An unknown root means "not inside"; it must not reach the comparison as an empty name.
    return !root.empty() && isWithinFolder(comparableName(folder), comparableName(root));
}

bool isPackageInstallFolder(const std::string& folder,
                            const std::vector<std::string>& installFolders) {
    const std::string name = comparableName(folder);
    for (const std::string& installFolder : installFolders) {
        if (!installFolder.empty() && isSameFolder(name, comparableName(installFolder))) {
            return true;
        }
    }
    return false;
}

std::string windowsProgramFilesFolder(const std::string& executableFolder,
                                      const std::vector<std::string>& installFolders,
                                      std::string& warnings) {
    const bool installed = liesInProgramFiles(executableFolder) ||
                           isPackageInstallFolder(executableFolder, installFolders);
    const bool writable = !installed && win_files::mayCreateFilesIn(executableFolder);
    const std::string userFolder = writable ? std::string() : windowsUserProgramFolder();
    std::string folder = programFilesFolder(executableFolder, writable, userFolder);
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
