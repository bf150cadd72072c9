#pragma once

// Runs a program with a command line exactly as given, as Explorer or cmd would start it, and
// waits for it. Header only: the service tests and the end-to-end tests both use it.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/windows_e2e/dialog_watcher.h"

namespace trelvo::testing {

struct ChildOptions {
    // Variables set for the child only (the child inherits this process's environment).
    std::vector<std::pair<std::wstring, std::wstring>> environment;
    // "station\desktop" to run on, or empty for this process's own.
    std::wstring desktop;
    // Where standard error goes (a file that the run creates), or empty for none at all.
    std::wstring standardErrorFile;
    // Answers the child's message boxes; none: a box would wait until the timeout.
    DialogAnswer answer;
    DWORD timeoutMilliseconds = 120000;
    // The child's current folder, or empty for this process's own.
    std::wstring currentFolder;
};

struct ChildRun {
    bool started = false;
    DWORD startError = 0;
    bool timedOut = false;
    DWORD exitCode = 0;
    std::vector<SeenDialog> dialogs;
};

class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const std::vector<std::pair<std::wstring, std::wstring>>& values) {
        for (const auto& [name, value] : values) {
            const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
            std::optional<std::wstring> old;
            if (size > 0) {
                std::wstring text(size, L'\0');
                text.resize(GetEnvironmentVariableW(name.c_str(), text.data(), size));
                old = text;
            }
            saved_.emplace_back(name, old);
            SetEnvironmentVariableW(name.c_str(), value.c_str());
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, old] : saved_) {
            SetEnvironmentVariableW(name.c_str(), old ? old->c_str() : nullptr);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
};

inline ChildRun runChild(const std::wstring& application, std::wstring commandLine,
                         const ChildOptions& options = {}) {
    ChildRun run;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE errors = INVALID_HANDLE_VALUE;
    HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inheritable, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring desktop = options.desktop;
    if (!desktop.empty()) {
        startup.lpDesktop = desktop.data();
    }
    if (!options.standardErrorFile.empty()) {
        errors = CreateFileW(options.standardErrorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                             &inheritable, CREATE_ALWAYS, 0, nullptr);
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = errors;
        startup.hStdError = errors;
    }
    PROCESS_INFORMATION process{};
    {
        ScopedEnvironment environment(options.environment);
        // Wine now and then fails to start a process while its server is busy with the other
        // test programs (seen once in about 40 suite runs); Windows does not. A few more tries
        // keep that from deciding a test; a program that cannot be started at all still fails.
        for (int attempt = 0; attempt < 5 && !run.started; ++attempt) {
            if (attempt > 0) {
                Sleep(200);
            }
            std::wstring line = commandLine;
            run.started =
                CreateProcessW(
                    application.c_str(), line.data(), nullptr, nullptr,
                    (startup.dwFlags & STARTF_USESTDHANDLES) != 0, 0, nullptr,
                    options.currentFolder.empty() ? nullptr : options.currentFolder.c_str(),
                    &startup, &process) != 0;
            run.startError = run.started ? 0 : GetLastError();
        }
    }
    if (input != INVALID_HANDLE_VALUE) {
        CloseHandle(input);
    }
    if (errors != INVALID_HANDLE_VALUE) {
        CloseHandle(errors);
    }
    if (!run.started) {
        return run;
    }
    {
        std::unique_ptr<DialogWatcher> watcher;
        if (options.answer) {
            watcher = std::make_unique<DialogWatcher>(process.dwProcessId, options.answer);
        }
        if (WaitForSingleObject(process.hProcess, options.timeoutMilliseconds) != WAIT_OBJECT_0) {
            run.timedOut = true;
            TerminateProcess(process.hProcess, 99);
            WaitForSingleObject(process.hProcess, 10000);
        }
        if (watcher) {
            run.dialogs = watcher->seen();
        }
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

// This test program's own path.
inline std::wstring ownExecutable() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

}  // namespace trelvo::testing
