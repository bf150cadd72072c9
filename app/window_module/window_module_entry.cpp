// The window module's entry point: the table through which the executable reaches the window
// and the Qt message boxes (app/seam/window_module.h).
#include <memory>

#include "app/seam/failure_on_standard_error.h"
#include "app/seam/window_module.h"
#include "app/window_module/qt_boxes.h"
#include "app/window_module/qt_fatal_messages.h"
#include "app/window_module/window_program.h"
#include "platform/display/display.h"
#include "platform/posix/posix_interruption.h"
#include "platform/qt/qt_platform_plugins.h"
#include "startup/exit_status.h"

namespace trelvo {
namespace {

// The executable only checked that a display answers; whether Qt's plugin for it is installed
// only code that links Qt can tell, so the choice is made again here in full.
DisplayChoice usableDisplay() {
    return chooseDisplay(processDisplayEnvironment(),
                         systemDisplayProbes(qtPlatformPluginInstalled));
}

// Nothing thrown in the module may reach the executable, whose runtime is another one
// (app/seam/window_module.h): each entry point ends whatever still arrives at it here.
WindowModeEnd runWindowModeHere(const ProgramInfo& program, const CommandLineSplit& commandLine,
                                char* programPath) {
    sayFatalLackOfMemoryInGerman();
    const DisplayChoice display = usableDisplay();
    if (!display.platform) {
        return {std::nullopt, display.reason};
    }
    // The module links its own copy of the signal handling, and with it its own note of a
    // signal, which the reads and writes of this module's run consult: so in window mode the
    // signals are watched from here, never by the executable's copy.
    SignalInterruption interruption;
    const int status =
        runWithDisplay(program, commandLine, programPath, *display.platform, interruption);
    // A signal that came during a run ended it as an abort; the window and Qt are gone, so the
    // program now ends by that signal.
    interruption.endAsRequested();
    return {status, {}};
}

// Before the window exists (Qt itself could not start) the failure is said on standard error.
WindowModeEnd runWindowMode(const ProgramInfo& program, const CommandLineSplit& commandLine,
                            char* programPath) {
    return lastResort([&] { return runWindowModeHere(program, commandLine, programPath); },
                      tellOnStandardError, WindowModeEnd{kExitFileFailed, {}});
}

// Boxes that cannot be opened leave the messages to the executable's console.
Dialogs* openBoxes(const BoxesRequest& request, std::string& whyNot) {
    const auto open = [&]() -> Dialogs* {
        sayFatalLackOfMemoryInGerman();
        const DisplayChoice display = usableDisplay();
        if (!display.platform) {
            whyNot = display.reason;
            return nullptr;
        }
        return openQtBoxes(request.programPath, *display.platform, request.interruption).release();
    };
    // The executable then shows the message on its console, which says what it is.
    const auto leaveToConsole = [](const EscapedFailure&) noexcept {};
    return lastResort(open, leaveToConsole, static_cast<Dialogs*>(nullptr));
}

void closeBoxes(Dialogs* boxes) {
    delete boxes;
}

constexpr WindowModuleTable kTable{kWindowModuleInterface, TRELVO_WINDOW_MODULE_BUILD,
                                   runWindowMode, openBoxes, closeBoxes};

}  // namespace
}  // namespace trelvo

extern "C" __attribute__((visibility("default"))) const trelvo::WindowModuleTable*
trelvo_window_module() {
    return &trelvo::kTable;
}
