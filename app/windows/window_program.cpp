#include <windows.h>

#include <iostream>
#include <memory>

#include "app/windows/common_services.h"
#include "app/windows/programs.h"
#include "core/session_values.h"
#include "platform/windows/windows_dialogs.h"
#include "platform/windows/windows_file_dialog.h"
#include "startup/exit_status.h"
#include "startup/start_up.h"
#include "ui/win32/win32_main_window.h"

namespace trelvo {
namespace {

// The boxes and the file dialogs belong to the window that is active when they open: the
// program's own in window mode, none in command-line mode.
HWND activeWindow() {
    return GetActiveWindow();
}

}  // namespace

int runWithDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine) {
    CommonServices common;
    WindowsDialogs dialogs(activeWindow, &common.interruption);
    WindowsFileDialog fileDialog(activeWindow);
    Platform platform{dialogs, common.files, common.clock,    common.keys,     common.sleeper,
                      program, fileDialog,   common.programs, common.codePage, common.interruption};
    SessionValues session;
    std::unique_ptr<Win32MainWindow> created;
    try {
        created = std::make_unique<Win32MainWindow>(session, platform);
    } catch (const WindowCreationError& error) {
        platform.dialogs.message(error.what(), "Fehler", Icon::Critical, Buttons::Ok);
        return kExitNoWindow;
    }
    Win32MainWindow& window = *created;
    // Start-up shows no box of its own: a settings file or editor map it cannot create is
    // mentioned on standard error, which a batch file can redirect, as on Linux.
    const StartUpResult result = window.startUp(commandLine, std::cerr);
    if (result.commandLineMode()) {
        // Command-line mode: the window was never shown.
        return exitStatusFor(result);
    }
    if (window.handle() == nullptr) {
        // Closed, or the session ended, while start-up's box was open.
        return kExitCompleted;
    }
    window.enableTimer();
    window.show();
    window.runMessageLoop();
    return kExitCompleted;
}

}  // namespace trelvo
