// trelvo: replaces every occurrence of a search text by a replace text in one file.
#include <windows.h>

#include "app/windows/failure_report.h"
#include "app/windows/information_answer.h"
#include "app/windows/programs.h"
#include "platform/windows/package_install_folder.h"
#include "platform/windows/standard_error.h"
#include "platform/windows/user_folder.h"
#include "platform/windows/window_station.h"
#include "platform/windows/windows_program_info.h"
#include "startup/command_line.h"
#include "startup/exit_status.h"
#include "startup/information_request.h"

namespace trelvo {
namespace {

int runTrelvo() {
    ProgramInfo program =
        windowsProgramInfo(TRELVO_VERSION_MAJOR, TRELVO_VERSION_MINOR, TRELVO_VERSION_REVISION);
    // Answered before the program's folder is chosen: asking for the usage or the version
    // creates no folder and reads or writes no program file.
    if (const auto request = informationRequestOfCommandText(program.commandLine)) {
        return answerInformationRequest(*request, program, windowStationIsVisible());
    }
    // An installed program keeps its files in the user's folder, a portable one beside itself.
    std::string warnings;
    program.folder =
        windowsProgramFilesFolder(program.folder, windowsPackageInstallFolders(), warnings);
    if (!warnings.empty()) {
        HandleStream(standardErrorHandle()) << warnings;
    }
    // Split once, here; start-up takes the values and the mode from this split.
    const CommandLineSplit commandLine = splitCommandLine(program.commandLine);
    return windowStationIsVisible() ? runWithDisplay(program, commandLine)
                                    : runWithoutDisplay(program, commandLine);
}

}  // namespace
}  // namespace trelvo

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace trelvo;
    if (!heapHeldTheExceptionPool()) {
        tellEscapedFailure({.outOfMemory = true});
        return kExitFileFailed;
    }
    // Each part reports its own failures; what still comes here (memory that ran out in
    // start-up, say) ends the program with a message, never in std::terminate. A run that was
    // under way has discarded its temporary file while unwinding.
    return lastResort(runTrelvo, tellEscapedFailure, kExitFileFailed);
}
