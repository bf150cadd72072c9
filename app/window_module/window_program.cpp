#include <QApplication>
#include <iostream>
#include <memory>

#include "app/window_module/window_program.h"
#include "platform/interfaces/utf8_code_page.h"
#include "platform/posix/file_system/posix_file_system.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_key_state.h"
#include "platform/posix/posix_sleeper.h"
#include "platform/posix/terminal_mode.h"
#include "platform/qt/own_title_bar.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/title_bars.h"
#include "platform/qt/toolkit_teardown.h"
#include "platform/qt/toolkit_translations.h"
#include "platform/qt/window_key_events.h"
#include "platform/shared/either_key_state.h"
#include "platform/x11/x11_key_state.h"
#include "platform/xdg/posix_program_starter.h"
#include "startup/exit_status.h"
#include "startup/start_up.h"
#include "ui/commands/failure_box.h"
#include "ui/qt/main_window.h"

namespace trelvo {
namespace {

// Escape counts from the display's keyboard and, for a run started from a terminal, from the
// terminal too. An X server tells the state of its keyboard to any client that asks, so under
// X11 the keymap is read; elsewhere (Wayland above all) only the program's own windows receive
// their keys, as events, and those are read.
class KeysOfThisSession {
  public:
    explicit KeysOfThisSession(const QString& qtPlatform) : terminalKeys_(terminal_) {
        if (qtPlatform == QLatin1String("xcb")) {
            displayKeys_ = X11KeyState::connect();
        } else {
            displayKeys_ = std::make_unique<WindowKeyEvents>();
        }
        if (displayKeys_) {
            either_ = std::make_unique<EitherKeyState>(terminalKeys_, *displayKeys_);
        }
    }
    KeyState& keys() { return either_ ? static_cast<KeyState&>(*either_) : terminalKeys_; }

  private:
    TerminalMode terminal_;
    TerminalKeyState terminalKeys_;
    std::unique_ptr<KeyState> displayKeys_;
    std::unique_ptr<EitherKeyState> either_;
};

// Start-up on the window, then the window until it is closed.
int showWindow(Platform& platform, const CommandLineSplit& commandLine, QApplication& application,
               TitleBars titleBars) {
    SessionValues session;
    MainWindow window(session, platform);
    if (titleBars == TitleBars::Program) {
        OwnTitleBar::attachTo(window);
    }
    const StartUpResult result = startUp(window, session, platform, commandLine, std::cerr);
    if (result.commandLineMode()) {
        return exitStatusFor(result);
    }
    window.enableTimer();
    window.show();
    return application.exec();
}

}  // namespace

int runWithDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine,
                   char* programPath, const std::string& qtPlatform,
                   SignalInterruption& interruption) {
    // Qt reads switches of its own (-style, -display …) from the arguments it is given; the
    // program's switches are not for Qt, so it sees the program's name and the platform that
    // was found usable, which keeps Qt from trying one that would end the process.
    std::string platformSwitch = "-platform";
    std::string platformName = qtPlatform;
    int qtArgumentCount = 3;
    char* qtArguments[] = {programPath, platformSwitch.data(), platformName.data(), nullptr};
    QApplication application(qtArgumentCount, qtArguments);
    // The toolkit's own texts (file dialog, context menus) in the user's language.
    const ToolkitTranslations toolkitTranslations;

    KeysOfThisSession keys(QGuiApplication::platformName());
    // The file dialog, which the user may resize, keeps whatever title bar it is given.
    const TitleBars titleBars = titleBarsOfThisSession();
    QtDialogs dialogs(nullptr, &interruption, titleBars);
    QtFileDialog fileDialog;
    PosixFileSystem files;
    PosixClock clock;
    PosixSleeper sleeper;
    PosixProgramStarter programs;
    Utf8CodePage codePage;
    Platform platform{dialogs, files,      clock,    keys.keys(), sleeper,
                      program, fileDialog, programs, codePage,    interruption};
    // The window's handlers show their own failures; what fails before the window is shown,
    // or after it is closed, ends the program with a box.
    const auto inBox = [&dialogs](const EscapedFailure& failure) noexcept {
        showEscapedFailure(dialogs, failure, kProgramOutOfMemory);
    };
    const int status =
        lastResort([&] { return showWindow(platform, commandLine, application, titleBars); }, inBox,
                   kExitFileFailed);
    if (toolkitTeardownMayHang()) {
        // A signal that came during a run ends the program by that signal, as it does once the
        // toolkit is gone (app/window_module/window_module_entry.cpp).
        interruption.endAsRequested();
        endBeforeToolkitTeardown(status);
    }
    return status;
}

}  // namespace trelvo
