/*
 * Lets the test program serve as its own child process. The constructor of the static object
 * childMode runs before main and looks for a request in the environment variable. Without one it
 * returns and the tests run as usual. With one it splits the request at the bar, does the job and
 * ends the process itself, so that main is not reached; the exit codes 2 to 5 tell what went
 * wrong.
 */
#include "tests/windows_platform/services_child_mode.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "platform/windows/file_system/windows_file_system.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_code_page.h"
#include "platform/windows/windows_program_info.h"

namespace trelvo::testing {
namespace {

void writeWhole(const std::wstring& path, const std::string& bytes) {
    const std::wstring part = path + L".part";
    const HANDLE file =
        CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ExitProcess(2);
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    // Must come before the rename: the file was opened without sharing, so it could not be moved
    // while this handle is open.
    CloseHandle(file);
    if (!ok || !MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        ExitProcess(3);
    }
}

std::string programInfoRecord() {
    const ProgramInfo info = windowsProgramInfo(7, 8, 9);
    return info.name + "\n" + info.folder + "\n" + info.separator + "\n" +
           std::to_string(info.major) + "." + std::to_string(info.minor) + "." +
           std::to_string(info.revision) + "\n" + info.commandLine + "\n";
}

std::string argumentsRecord() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string record;
    // Starts at 1, since argument 0 is the program itself.
    for (int i = 1; i < count; ++i) {
        record += narrow(arguments[i]) + "\n";
    }
    LocalFree(arguments);
    return record;
}

// Claims `file` as an in-place run does, makes its replacement and waits to be ended from
// outside, as a run that hangs or is killed in the middle.
[[noreturn]] void claimAndWait(const std::wstring& file) {
    const AnsiCodePage codePage(1252);
    WindowsFileSystem files(codePage);
    // Neither closed nor committed: the process is ended while the replacement is half written,
    // and no destructor gets to tidy up.
    const auto replacement = files.createReplacement(narrow(file));
    replacement->write("part", 4);
    for (;;) {
        Sleep(INFINITE);
    }
}

struct ChildMode {
    ChildMode() {
        wchar_t value[32768];
        const DWORD length = GetEnvironmentVariableW(kChildModeVariable, value, 32768);
        // The call gives 0 for a missing variable and the needed size, not the length, when the
        // buffer is too small; neither leaves a usable text.
        if (length == 0 || length >= 32768) {
            return;
        }
        const std::wstring request(value, length);
        const std::size_t bar = request.find(L'|');
        if (bar == std::wstring::npos) {
            ExitProcess(4);
        }
        const std::wstring mode = request.substr(0, bar);
        const std::wstring file = request.substr(bar + 1);
        if (mode == L"info") {
            writeWhole(file, programInfoRecord());
        } else if (mode == L"arguments") {
            writeWhole(file, argumentsRecord());
        } else if (mode == L"claim") {
            claimAndWait(file);
        } else {
            ExitProcess(5);
        }
        ExitProcess(0);
    }
};

const ChildMode childMode;

}  // namespace
}  // namespace trelvo::testing
