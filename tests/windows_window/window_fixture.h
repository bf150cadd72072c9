#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/session_values.h"
#include "platform/windows/windows_code_page.h"
#include "platform/windows/windows_interruption.h"
#include "tests/support/fake_system.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "ui/win32/win32_main_window.h"

namespace trelvo::testing {

// Every service but the files scripted, the program folder a fresh temporary folder.
struct ScriptedWindowServices {
    ScriptedDialogs dialogs;
    FakeClock clock;
    FakeKeys keys;
    FakeSleeper sleeper;
    ProgramInfo program{"trelvo", "", '\\', 2, 0, 3, ""};
    ScriptedFileDialog fileDialog;
    RecordingStarter programs;
    // The engine's texts in the code page of a German Windows, whatever the machine's own is.
    AnsiCodePage codePage{1252};
    // The real delivery of the messages sent during a run, on a clock that lets every look
    // through: a test knows at which poll of the run a message is waiting.
    SessionEndInterruption interruption{[tick = PollThrottle::Clock::time_point{}]() mutable {
                                            return tick += 2 * PollThrottle::kInterval;
                                        },
                                        deliverSentMessages};
};

// The Win32 window in this test program, on scripted services and real files.
class Win32WindowTest : public ::testing::Test {
  protected:
    Win32WindowTest() { services.program.folder = folder.path().string(); }
    ~Win32WindowTest() override {
        // A window that closed posts the end of the message loop; the next test runs its own.
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    HWND control(const char* name) const { return window.control(name); }

    // Dispatches this thread's messages until `reached` holds, as the message loop would; false
    // when it still does not after a minute, which only a hang takes.
    template <typename Condition>
    static bool pumpUntil(Condition reached) {
        const ULONGLONG end = GetTickCount64() + 60000;
        while (!reached()) {
            if (GetTickCount64() > end) {
                return false;
            }
            pumpFor(5);
        }
        return true;
    }
    // Dispatches this thread's messages for `milliseconds`, as the message loop would.
    static void pumpFor(DWORD milliseconds) {
        const ULONGLONG end = GetTickCount64() + milliseconds;
        while (GetTickCount64() < end) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            Sleep(5);
        }
    }

    TempFolder folder;
    NativeFileSystem files;
    ScriptedWindowServices services;
    SessionValues session;
    Platform platform{services.dialogs,    files,
                      services.clock,      services.keys,
                      services.sleeper,    services.program,
                      services.fileDialog, services.programs,
                      services.codePage,   services.interruption};
    Win32MainWindow window{session, platform};
};

std::wstring windowText(HWND window);
std::string windowTextUtf8(HWND window);
std::wstring className(HWND window);
// The control's place in its parent's client area.
RECT placeInParent(HWND control);
// The text the window's tool-tip control shows for `control`.
std::string toolTipText(HWND toolTips, HWND parent, HWND control);
// The tip of the window's area where `control` lies (shown while the control is disabled), and
// that area; an empty text when there is none.
std::string areaToolTipText(HWND toolTips, HWND parent, HWND control);
RECT areaToolTipRect(HWND toolTips, HWND parent, HWND control);

}  // namespace trelvo::testing
