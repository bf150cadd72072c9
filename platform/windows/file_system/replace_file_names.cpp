#include "platform/windows/file_system/replace_file_names.h"

#include <windows.h>

namespace trelvo::win_files {

namespace {

// The longest folder for which "\rfNNNN.tmp" and its end still fit in MAX_PATH characters.
constexpr std::size_t kLongestFolder = MAX_PATH - 12;

}  // namespace

bool wineReplaceFileTakes(const std::wstring& replaced) {
    // Wine finds the folder at the last "\" only: after a "/" its file would go elsewhere.
    const std::size_t separator = replaced.find_last_of(L"\\/");
    return separator != std::wstring::npos && replaced[separator] == L'\\' &&
           separator <= kLongestFolder;
}

bool runsUnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace trelvo::win_files
