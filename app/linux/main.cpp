// trelvo: replaces every occurrence of a search text by a replace text in one file.
#include <clocale>
#include <csignal>
#include <string>
#include <vector>

#include "app/linux/information_answer.h"
#include "app/linux/programs.h"
#include "app/linux/window_module_path.h"
#include "app/seam/failure_on_standard_error.h"
#include "platform/posix/posix_program_info.h"
#include "platform/xdg/user_folder.h"
#include "startup/argument_text.h"
#include "startup/command_line.h"
#include "startup/exit_status.h"
#include "startup/information_request.h"
#include "startup/run_mode.h"

namespace trelvo {
namespace {

int runTrelvo(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ProgramInfo program = posixProgramInfo(argc, argv, TRELVO_VERSION_MAJOR, TRELVO_VERSION_MINOR,
                                           TRELVO_VERSION_REVISION, argumentText(arguments));
    // Answered before the program's folder is chosen: asking for the usage or the version
    // creates no folder and reads or writes no program file, with or without a display.
    if (const auto request = informationRequestOfArguments(arguments)) {
        return answerOnStandardOutput(*request, program);
    }
    // The window module lives with the executable, wherever the program files are.
    WindowModuleLoader windowModule(windowModulePath(program.folder));
    // An installed program keeps its files in the user's folder, a portable one beside itself.
    std::string warnings;
    program.folder = posixProgramFilesFolder(program.folder, warnings);
    writeToStandardError(warnings.c_str());
    // Split once: the mode comes from this split, and start-up takes its values from it.
    const CommandLineSplit commandLine = splitCommandLine(program.commandLine);
    // The mode is known before anything of a window system starts: command-line mode needs
    // none until a box must be shown, and Qt ends the process when its platform cannot be used.
    if (!asksForCommandLineMode(commandLine)) {
        return runWindowMode(program, commandLine, argv[0], windowModule);
    }
    SignalInterruption interruption;
    const int status = runCommandLine(program, commandLine, argv[0], windowModule, interruption);
    // A signal that came during a run ended it as an abort; now that everything is cleaned up
    // (the terminal's mode included), the program ends by that signal.
    interruption.endAsRequested();
    return status;
}

}  // namespace
}  // namespace trelvo

int main(int argc, char** argv) {
    // Of the user's locale only what a run uses: the clock's date and time formats. Each
    // category is a file of its own to open and map where the locale is not in the archive
    // (C.UTF-8), and the character classes bring the converters' cache along: all of them were
    // a third of a short run's system calls. Texts are bytes to the program, and it compares
    // them itself; the window's toolkit selects the whole locale when it starts.
    std::setlocale(LC_TIME, "");
    // A pipe target whose reader went away, or a file-size limit (ulimit -f), must fail the
    // write with a message, not end the program silently with a half-written temporary file.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace trelvo;
    if (!heapHeldTheExceptionPool()) {
        tellOnStandardError({.outOfMemory = true});
        return kExitFileFailed;
    }
    // Each part reports its own failures; what still comes here (memory that ran out in
    // start-up, say) ends the program with a message, never with the runtime's "terminate
    // called". A run that was under way has discarded its temporary file while unwinding.
    return lastResort([&] { return runTrelvo(argc, argv); }, tellOnStandardError, kExitFileFailed);
}
