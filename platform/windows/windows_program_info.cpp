/*
 * Gathers the program's own name, folder, version and argument text into one ProgramInfo. The
 * executable's path is read first, since both the name split and the version lookup work on it;
 * the argument text comes separately from the raw command line. A failed path query yields an
 * empty string and a failed version query yields nothing, so the caller's numbers then stand in.
 */
#include "platform/windows/windows_program_info.h"

#include <windows.h>

#include <vector>

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// Returns the index just past the name, closing quote included: 5 for "a b" x. An opening quote
// that is never closed makes the whole line the name and leaves no arguments.
std::size_t endOfProgramName(std::wstring_view commandLine) {
    if (!commandLine.empty() && commandLine.front() == L'"') {
        const std::size_t closing = commandLine.find(L'"', 1);
        return closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
    }
    std::size_t at = 0;
    while (at < commandLine.size() && !isBlank(commandLine[at])) {
        ++at;
    }
    return at;
}

// "C:\Tools\trelvo.exe": folder "C:\Tools", name "trelvo". A program in a drive's root keeps
// "C:" as its folder, so that folder + "\" + file still names the file.
void splitExecutable(const std::wstring& path, ProgramInfo& info) {
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
    info.folder = narrow(slash == std::wstring::npos ? L"." : path.substr(0, slash));
    const std::size_t dot = file.rfind(L'.');
    // A dot in first place is kept, since cutting there would leave an empty name.
    if (dot != std::wstring::npos && dot > 0) {
        file.erase(dot);
    }
    info.name = narrow(file);
}

}  // namespace

std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine) {
    std::size_t at = endOfProgramName(commandLine);
    while (at < commandLine.size() && isBlank(commandLine[at])) {
        ++at;
    }
    return commandLine.substr(at);
}

std::wstring executablePath() {
    // A path may be far longer than MAX_PATH; the buffer grows until the name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A name that did not fit returns the full buffer size, so only a smaller length proves it
        // complete.
        if (length < buffer.size()) {
            return std::wstring(buffer.data(), length);
        }
        // Doubling from 260 reaches 33280 after seven steps; a name that does not fit even there
        // gives an empty path.
        if (buffer.size() >= 32768) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<ModuleVersion> moduleFileVersion(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        fixed == nullptr || fixedSize < sizeof(VS_FIXEDFILEINFO) ||
        fixed->dwSignature != 0xFEEF04BD) {
        return std::nullopt;
    }
    return ModuleVersion{static_cast<int>(HIWORD(fixed->dwFileVersionMS)),
                         static_cast<int>(LOWORD(fixed->dwFileVersionMS)),
                         static_cast<int>(HIWORD(fixed->dwFileVersionLS))};
}

ProgramInfo windowsProgramInfo(int major, int minor, int revision) {
    ProgramInfo info;
    const std::wstring executable = executablePath();
    splitExecutable(executable, info);
    info.separator = '\\';
    const std::optional<ModuleVersion> version = moduleFileVersion(executable);
    info.major = version ? version->major : major;
    info.minor = version ? version->minor : minor;
    info.revision = version ? version->revision : revision;
    const wchar_t* commandLine = GetCommandLineW();
    info.commandLine =
        narrow(std::wstring(argumentsAfterProgramName(commandLine != nullptr ? commandLine : L"")));
    return info;
}

}  // namespace trelvo
