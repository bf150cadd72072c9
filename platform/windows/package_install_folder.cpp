#include "platform/windows/package_install_folder.h"

#include <windows.h>

#include <optional>

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

// The string value InstallFolder of the package's key in one view of the registry, or none
// where the key, the value or a string is missing. A value that cannot be read is treated as
// missing: the program then keeps its files as a portable copy does, which loses nothing.
std::optional<std::wstring> installFolderIn(REGSAM view) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\trelvo", 0, KEY_QUERY_VALUE | view, &key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::optional<std::wstring> folder;
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExW(key, L"InstallFolder", nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ) {
        // The stored bytes need not end in a null character: one more keeps the text closed.
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        DWORD read = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (::RegQueryValueExW(key, L"InstallFolder", nullptr, &type,
                               reinterpret_cast<BYTE*>(value.data()), &read) == ERROR_SUCCESS &&
            type == REG_SZ) {
            value.resize(read / sizeof(wchar_t));
            while (!value.empty() && value.back() == L'\0') {
                value.pop_back();
            }
            folder = value;
        }
    }
    ::RegCloseKey(key);
    return folder;
}

}  // namespace

std::vector<std::string> windowsPackageInstallFolders() {
    std::vector<std::string> folders;
    for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        if (const auto folder = installFolderIn(view); folder && !folder->empty()) {
            folders.push_back(narrow(*folder));
        }
    }
    return folders;
}

}  // namespace trelvo
