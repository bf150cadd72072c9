#include "platform/windows/system_path.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace trelvo::win_files {

namespace {

// CreateDirectoryW's classic limit is the strictest one (MAX_PATH less room for an 8.3 name).
constexpr std::size_t kClassicLimit = MAX_PATH - 12;

bool startsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

std::wstring fullPath(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return path;
    }
    full.resize(length);
    return full;
}

std::wstring systemPath(const std::string& path) {
    std::wstring wide = widen(path);
    if (wide.size() < kClassicLimit || startsWith(wide, LR"(\\?\)") ||
        startsWith(wide, LR"(\\.\)")) {
        return wide;
    }
    // The prefix turns off the system's own clean-up of the name ("/" to "\", "." and ".."),
    // so the full path is built first, with that clean-up.
    std::wstring full = fullPath(wide);
    if (startsWith(full, LR"(\\?\)") || startsWith(full, LR"(\\.\)")) {
        return full;
    }
    if (startsWith(full, LR"(\\)")) {
        return LR"(\\?\UNC\)" + full.substr(2);
    }
    return LR"(\\?\)" + full;
}

std::string displayPath(const std::wstring& systemName) {
    if (startsWith(systemName, LR"(\\?\UNC\)")) {
        return narrow(LR"(\\)" + systemName.substr(8));
    }
    if (startsWith(systemName, LR"(\\?\)") && systemName.size() >= 6 && systemName[5] == L':') {
        return narrow(systemName.substr(4));
    }
    return narrow(systemName);
}

std::string folderPrefixOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos) {
        return path.substr(0, separator + 1);
    }
    // "C:name" is a name in the current folder of drive C.
    if (path.size() >= 2 && path[1] == ':') {
        return path.substr(0, 2);
    }
    return {};
}

std::string fileNameOf(const std::string& path) {
    return path.substr(folderPrefixOf(path).size());
}

bool endsInSeparator(const std::string& path) {
    return !path.empty() && isSeparator(path.back());
}

}  // namespace trelvo::win_files
