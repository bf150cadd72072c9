// trelvo: replaces every occurrence of a search text by a replace text in one file.
#include <windows.h>

#include <sstream>

#include "app/windows/console_program.h"
#include "app/windows/information_answer.h"
#include "app/windows/programs.h"
#include "platform/console/console_dialogs.h"
#include "platform/console/no_file_dialog.h"
#include "platform/windows/ansi_code_page.h"
#include "platform/windows/session_end_interruption.h"
#include "platform/windows/standard_error.h"
#include "platform/windows/user_folder.h"
#include "platform/windows/window_station.h"
#include "platform/windows/windows_clock.h"
#include "platform/windows/windows_dialogs.h"
#include "platform/windows/windows_file_dialog.h"
#include "platform/windows/windows_file_system.h"
#include "platform/windows/windows_key_state.h"
#include "platform/windows/windows_program_info.h"
#include "platform/windows/windows_program_starter.h"
#include "platform/windows/windows_sleeper.h"
#include "startup/information_request.h"

namespace trelvo {
namespace {

// The services that every mode shares.
struct CommonServices {
    AnsiCodePage codePage;
    WindowsFileSystem files{codePage};
    WindowsClock clock;
    WindowsKeyState keys;
    WindowsSleeper sleeper;
    WindowsProgramStarter programs;
    // Only a window hears of the end of the session; without one nothing requests it.
    SessionEndInterruption interruption;
};

// The boxes and the file dialogs belong to the window that is active when they open: the
// program's own in window mode, none in command-line mode.
HWND activeWindow() {
    return GetActiveWindow();
}

int runOnDesktop(const ProgramInfo& program) {
    CommonServices common;
    WindowsDialogs dialogs(activeWindow, &common.interruption);
    WindowsFileDialog fileDialog(activeWindow);
    Platform platform{dialogs, common.files, common.clock,    common.keys,     common.sleeper,
                      program, fileDialog,   common.programs, common.codePage, common.interruption};
    return runWithWindow(program, platform);
}

int runUnseen(const ProgramInfo& program) {
    CommonServices common;
    HandleStream errors(standardErrorHandle());
    // Nobody can answer a question here: every question is answered No.
    std::istringstream noInput;
    ConsoleDialogs dialogs(errors, noInput, false);
    NoFileDialog fileDialog;
    Platform platform{dialogs, common.files, common.clock,    common.keys,     common.sleeper,
                      program, fileDialog,   common.programs, common.codePage, common.interruption};
    return runWithoutDesktop(program, platform, errors);
}

}  // namespace
}  // namespace trelvo

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace trelvo;
    ProgramInfo program =
        windowsProgramInfo(TRELVO_VERSION_MAJOR, TRELVO_VERSION_MINOR, TRELVO_VERSION_REVISION);
    // Answered before the program's folder is chosen: asking for the usage or the version
    // creates no folder and reads or writes no program file.
    if (const auto request = informationRequestOfCommandText(program.commandLine)) {
        return answerInformationRequest(*request, program, windowStationIsVisible());
    }
    // An installed program keeps its files in the user's folder, a portable one beside itself.
    std::string warnings;
    program.folder = windowsProgramFilesFolder(program.folder, warnings);
    if (!warnings.empty()) {
        HandleStream(standardErrorHandle()) << warnings;
    }
    return windowStationIsVisible() ? runOnDesktop(program) : runUnseen(program);
}
