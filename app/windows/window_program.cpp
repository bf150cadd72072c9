#include <iostream>

#include "app/windows/programs.h"
#include "core/session_values.h"
#include "startup/start_up.h"
#include "ui/win32/win32_main_window.h"

namespace trelvo {

int runWithWindow(const ProgramInfo&, Platform& platform) {
    SessionValues session;
    Win32MainWindow window(session, platform);
    // Start-up shows no box of its own: a settings file or editor map it cannot create is
    // mentioned on standard error, which a batch file can redirect, as on Linux.
    const StartUpResult result = startUp(window, session, platform, std::cerr);
    if (result.runOutcome) {
        // Command-line mode: the window was never shown.
        return exitStatusFor(*result.runOutcome);
    }
    window.enableTimer();
    window.show();
    window.runMessageLoop();
    return 0;
}

}  // namespace trelvo
