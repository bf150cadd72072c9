/*
 * Turns a command and a file name into a CreateProcessW call. start() asks plan(), which tries the
 * possible readings of the command until the lookup finds a program file, then builds the command
 * line in one of two ways: directly for an ordinary program, or through cmd.exe for a batch file.
 * Refusals travel as an error number beside an empty plan, and start() hands that number on
 * without starting anything. The default lookup is findProgramFile(), which goes through
 * searchFolders() in order and takes the first match.
 */
#include "platform/windows/windows_program_starter.h"

#include <windows.h>

#include <cwctype>
#include <utility>

#include "platform/shared/windows_command_line.h"
#include "platform/windows/command_line_quoting.h"
#include "platform/windows/system_path.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_program_info.h"

namespace trelvo {
namespace {

using win_files::fullPath;

bool endsWithIgnoringCase(const std::wstring& text, const std::wstring& ending) {
    // Without this check the unsigned subtraction in the loop would wrap for a text shorter than
    // the ending.
    if (text.size() < ending.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::towlower(text[text.size() - ending.size() + i]) != std::towlower(ending[i])) {
            return false;
        }
    }
    return true;
}

bool isExistingFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// "C:\tools" and "\\server\share" pass. "C:tools" doesn't, because without the separator it
// depends on the current folder of drive C.
bool isAbsolute(const std::wstring& folder) {
    const bool drive =
        folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/');
    return drive || folder.rfind(L"\\\\", 0) == 0;
}

bool holdsFolder(const std::wstring& name) {
    return name.find_first_of(L"\\/:") != std::wstring::npos;
}

// Only a dot after the last separator counts: in "C:\tools.v2\app" the dot is at 8 and the last
// separator at 11, so the name has no extension and gets ".exe".
bool hasExtension(const std::wstring& name) {
    const std::size_t lastPart = name.find_last_of(L"\\/:");
    const std::size_t dot = name.rfind(L'.');
    return dot != std::wstring::npos && (lastPart == std::wstring::npos || dot > lastPart);
}

std::wstring withoutTrailingSeparator(std::wstring folder) {
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) {
        folder.pop_back();
    }
    return folder;
}

std::wstring systemFolder() {
    wchar_t buffer[MAX_PATH];
    const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
    // On success the length excludes the final NUL; a buffer that is too small gives the size
    // needed instead, so such a result counts as no folder.
    return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : L"";
}

std::wstring windowsFolder() {
    wchar_t buffer[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : L"";
}

std::wstring environmentPath() {
    // The first call returns the size with the final NUL, the second the length without it: for
    // "C:\a" 5, then 4. If the variable grew in between, the second result is not below size and
    // the path is treated as empty.
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring path(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"PATH", path.data(), size);
    path.resize(length < size ? length : 0);
    return path;
}

// The order decides which of several programs with the same name starts. The system and Windows
// folders may be empty strings here, which findProgramFile() skips.
std::vector<std::wstring> searchFolders() {
    std::vector<std::wstring> folders;
    const std::wstring executable = executablePath();
    const std::size_t slash = executable.find_last_of(L'\\');
    if (slash != std::wstring::npos) {
        folders.push_back(executable.substr(0, slash));
    }
    folders.push_back(systemFolder());
    folders.push_back(windowsFolder());
    const std::wstring path = environmentPath();
    std::size_t start = 0;
    // The last entry has no ';' behind it, so end becomes path.size() and the next start lies one
    // past it, which ends the loop. An empty PATH gives one empty entry, which is dropped below.
    while (start <= path.size()) {
        std::size_t end = path.find(L';', start);
        if (end == std::wstring::npos) {
            end = path.size();
        }
        std::wstring folder = path.substr(start, end - start);
        // A PATH entry may be quoted to hold a ';'.
        if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"') {
            folder = folder.substr(1, folder.size() - 2);
        }
        // An empty or relative entry would mean the current folder again.
        if (isAbsolute(folder)) {
            folders.push_back(folder);
        }
        start = end + 1;
    }
    return folders;
}

struct Found {
    std::wstring programAsRead;
    std::wstring path;
    std::string rest;
};

// The order of programReadings() decides: the first reading with an existing file wins, and what
// follows the name in that reading becomes the arguments.
std::optional<Found> findReading(const std::string& command, const ProgramLookup& lookup) {
    for (const ProgramReading& reading : programReadings(command)) {
        const std::wstring name = widen(reading.program);
        if (std::optional<std::wstring> path = lookup(name)) {
            return Found{name, std::move(*path), reading.rest};
        }
    }
    return std::nullopt;
}

WindowsProgramStarter::Planned directPlan(const Found& found, const std::wstring& file) {
    // The rest is appended as it was typed, with no blank put in, so it has to bring its own
    // separator. The program name stays as the user wrote it; the full path goes separately as the
    // application.
    std::wstring line = quotedArgument(found.programAsRead) + widen(found.rest);
    if (!file.empty()) {
        line += L" " + quotedArgument(file, true);
    }
    return {StartPlan{found.path, line}, 0};
}

WindowsProgramStarter::Planned batchPlan(const Found& found, const std::wstring& file) {
    const std::optional<std::wstring> program = cmdArgument(found.path, true);
    if (!program) {
        return {std::nullopt, ERROR_INVALID_NAME};
    }
    std::wstring line = *program;
    // Unlike in directPlan(), the typed arguments are split and each is prepared anew for cmd. One
    // that cmdArgument() refuses stops the whole start, so a batch file never runs with an
    // argument left out.
    for (const std::string& argument : splitWindowsArguments(found.rest)) {
        const std::optional<std::wstring> safe = cmdArgument(widen(argument), false);
        if (!safe) {
            return {std::nullopt, ERROR_INVALID_NAME};
        }
        line += L" " + *safe;
    }
    if (!file.empty()) {
        const std::optional<std::wstring> safe = cmdArgument(file, true);
        if (!safe) {
            return {std::nullopt, ERROR_INVALID_NAME};
        }
        line += L" " + *safe;
    }
    // /d: no AutoRun commands of the registry; /v:off: no ! expansion, whatever the registry
    // says; /s /c "...": cmd takes off the outer pair of quotes and reads the rest as it is.
    const std::wstring interpreter = systemCommandInterpreter();
    return {
        StartPlan{interpreter, quotedArgument(interpreter) + L" /d /v:off /s /c \"" + line + L"\""},
        0};
}

}  // namespace

std::optional<std::wstring> findProgramFile(const std::wstring& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::wstring candidate = hasExtension(name) ? name : name + L".exe";
    // A name with a folder part, even a relative one, is checked only where it points and never
    // searched for in other folders.
    if (holdsFolder(name)) {
        return isExistingFile(candidate) ? std::optional(fullPath(candidate)) : std::nullopt;
    }
    for (const std::wstring& folder : searchFolders()) {
        // An empty folder would give "\name", a file in the root of the current drive.
        if (folder.empty()) {
            continue;
        }
        const std::wstring path = withoutTrailingSeparator(folder) + L"\\" + candidate;
        if (isExistingFile(path)) {
            return fullPath(path);
        }
    }
    return std::nullopt;
}

bool isBatchFile(const std::wstring& path) {
    std::wstring name = path;
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) {
        name.pop_back();
    }
    return endsWithIgnoringCase(name, L".bat") || endsWithIgnoringCase(name, L".cmd");
}

std::wstring systemCommandInterpreter() {
    return systemFolder() + L"\\cmd.exe";
}

WindowsProgramStarter::WindowsProgramStarter() : WindowsProgramStarter(findProgramFile) {}

WindowsProgramStarter::WindowsProgramStarter(ProgramLookup lookup) : lookup_(std::move(lookup)) {}

WindowsProgramStarter::Planned WindowsProgramStarter::plan(const std::string& command,
                                                           const std::string& file) const {
    const std::optional<Found> found = findReading(command, lookup_);
    if (!found) {
        return {std::nullopt, ERROR_FILE_NOT_FOUND};
    }
    const std::wstring wideFile = widen(file);
    // The choice rests on the file that was found, not on the typed name, so it also holds for
    // whatever an injected lookup returns.
    return isBatchFile(found->path) ? batchPlan(*found, wideFile) : directPlan(*found, wideFile);
}

StartResult WindowsProgramStarter::start(const std::string& command, const std::string& file) {
    const Planned planned = plan(command, file);
    if (!planned.plan) {
        return {static_cast<int>(planned.error), {}};
    }
    // CreateProcessW may write into the command line it is given, so it gets a modifiable copy.
    std::wstring commandLine = planned.plan->commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(planned.plan->application.c_str(), commandLine.data(), nullptr, nullptr,
                        FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return {static_cast<int>(GetLastError()), {}};
    }
    // Closing the handles doesn't end the program; it only gives up this process's hold on it, and
    // leaving them open would leak two handles with each start.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

}  // namespace trelvo
