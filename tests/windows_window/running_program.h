#pragma once

// The built trelvo.exe, copied alone into a fresh folder and started there as a user starts it,
// for the tests that drive it from outside. Header only: the probe tests share it.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/windows/wide_text.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_window/window_fixture.h"
#include "ui/win32/win32_layout.h"

namespace trelvo::testing {

inline constexpr const wchar_t* kCaption = L"trelvo 2.0.3";
// A Wine process can take many seconds to start, or to answer, on a busy machine: only a hang
// may reach this.
inline constexpr DWORD kPatience = 60000;

// Waits until `ready` holds, asking every 20 ms.
template <typename Condition>
bool waitFor(Condition ready, DWORD milliseconds = kPatience) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!ready()) {
        if (GetTickCount64() > end) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

struct TopWindowSearch {
    DWORD process;
    std::wstring windowClass;
    std::wstring title;
    HWND found = nullptr;
};

// A visible top-level window of `process` with this class and title.
inline HWND topWindowOf(DWORD process, const std::wstring& windowClass, const std::wstring& title) {
    TopWindowSearch search{process, windowClass, title};
    EnumWindows(
        [](HWND window, LPARAM parameter) {
            auto& wanted = *reinterpret_cast<TopWindowSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == wanted.process && IsWindowVisible(window) &&
                className(window) == wanted.windowClass && windowText(window) == wanted.title) {
                wanted.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The build names the program by its path on the building machine; Wine shows that machine's
// root as drive Z:.
inline std::filesystem::path programUnderTest() {
    const std::string path = TRELVO_EXECUTABLE;
    return std::filesystem::path(widen(path.starts_with('/') ? "Z:" + path : path));
}

// The program, copied alone into a fresh folder as trelvo.exe, started there.
class RunningProgram {
  public:
    explicit RunningProgram(const TempFolder& folder, const std::wstring& arguments = L"") {
        const std::filesystem::path executable = folder.path() / "trelvo.exe";
        std::filesystem::copy_file(programUnderTest(), executable);
        std::wstring commandLine = L"\"" + executable.wstring() + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.path().wstring().c_str(), &startup, &process_)) {
            ADD_FAILURE() << "the program does not start: " << GetLastError();
        }
    }
    ~RunningProgram() {
        if (process_.hProcess == nullptr) {
            return;
        }
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, kPatience);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    HWND findWindow(const std::wstring& windowClass, const std::wstring& title) const {
        HWND found = nullptr;
        waitFor([&] { return (found = topWindowOf(process_.dwProcessId, windowClass, title)); });
        return found;
    }
    HWND mainWindow() const { return findWindow(L"trelvo.Form1", kCaption); }
    // A message box of the program, by its title.
    HWND box(const std::wstring& title) const { return findWindow(L"#32770", title); }

    // The exit status, once the program has ended within the patience of a test.
    DWORD exitStatus() const {
        if (WaitForSingleObject(process_.hProcess, kPatience) != WAIT_OBJECT_0) {
            return 259;
        }
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }
    bool running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

  private:
    PROCESS_INFORMATION process_{};
};

// The keys a user presses, from the X server's side: xdotool on the display that Wine draws its
// desktop on, started through Wine, which runs a Unix program when it is given one. Wine takes
// these as the keyboard's own; input that SendInput injects from another process does not reach
// the focused window of Wine's virtual desktop here. Each call returns at once, so the caller
// waits for what the keys do.
inline void xdotool(const std::wstring& arguments) {
    // The keys go to the window that has the X focus: chained behind the search, xdotool would
    // send them to the found window as synthetic events, which Wine ignores.
    std::wstring line =
        L"Z:\\bin\\sh -c \"xdotool search --limit 1 --name 'Wine desktop' windowfocus; "
        L"exec xdotool \\\"$@\\\"\" sh " +
        arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process))
        << "xdotool does not start: " << GetLastError();
    if (process.hThread != nullptr) {
        CloseHandle(process.hThread);
    }
    if (process.hProcess != nullptr) {
        CloseHandle(process.hProcess);
    }
}

// The control that has the keyboard focus on the thread of `window`.
inline HWND focusOf(HWND window) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui)) {
        return nullptr;
    }
    return gui.hwndFocus;
}

inline HWND controlOf(HWND window, const char* name) {
    return GetDlgItem(window, trelvo::controlId(name));
}

}  // namespace trelvo::testing
