#include <iostream>
#include <memory>

#include "app/windows/programs.h"
#include "core/session_values.h"
#include "startup/start_up.h"
#include "ui/win32/win32_main_window.h"

namespace trelvo {

namespace {

// As when the program has no display to show its window on.
constexpr int kNoWindowStatus = 5;

}  // namespace

int runWithWindow(const ProgramInfo&, Platform& platform) {
    SessionValues session;
    std::unique_ptr<Win32MainWindow> created;
    try {
        created = std::make_unique<Win32MainWindow>(session, platform);
    } catch (const WindowCreationError& error) {
        platform.dialogs.message(error.what(), "Fehler", Icon::Critical, Buttons::Ok);
        return kNoWindowStatus;
    }
    Win32MainWindow& window = *created;
    // Start-up shows no box of its own: a settings file or editor map it cannot create is
    // mentioned on standard error, which a batch file can redirect, as on Linux.
    const StartUpResult result = window.startUp(std::cerr);
    if (result.runOutcome) {
        // Command-line mode: the window was never shown.
        return exitStatusFor(*result.runOutcome);
    }
    if (window.handle() == nullptr) {
        // Closed, or the session ended, while start-up's box was open.
        return 0;
    }
    window.enableTimer();
    window.show();
    window.runMessageLoop();
    return 0;
}

}  // namespace trelvo
