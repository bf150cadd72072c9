// trelvo: replaces every occurrence of a search text by a replace text in one file.
#include <clocale>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "core/memory_job_fields.h"
#include "core/session_values.h"
#include "platform/console/console_dialogs.h"
#include "platform/console/no_file_dialog.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_program_info.h"
#include "platform/posix/posix_program_starter.h"
#include "platform/posix/posix_sleeper.h"
#include "platform/posix/terminal_key_state.h"
#include "platform/posix/terminal_mode.h"
#include "startup/argument_text.h"
#include "startup/start_up.h"

namespace {

// The exit status when window mode is asked for: this build has no window yet.
constexpr int kNoWindowStatus = 5;

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // A pipe target whose reader went away must fail the write with a message, not end the
    // program silently.
    std::signal(SIGPIPE, SIG_IGN);
    using namespace trelvo;

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ProgramInfo program =
        posixProgramInfo(argc, argv, TRELVO_VERSION_MAJOR, TRELVO_VERSION_MINOR,
                         TRELVO_VERSION_REVISION, argumentText(arguments));

    TerminalMode terminal;
    ConsoleDialogs dialogs(std::cerr, std::cin, terminal.isTerminal(), &terminal);
    TerminalKeyState keys(terminal);
    PosixFileSystem files;
    PosixClock clock;
    PosixSleeper sleeper;
    NoFileDialog fileDialog;
    PosixProgramStarter programs;
    Platform platform{dialogs, files, clock, keys, sleeper, program, fileDialog, programs};

    MemoryJobFields fields;
    SessionValues session;
    const StartUpResult result = startUp(fields, session, platform, std::cerr);
    if (result.runOutcome) {
        return exitStatusFor(*result.runOutcome);
    }
    std::cerr << "trelvo: Der Fenstermodus ist in dieser Ausgabe noch nicht verfügbar.\n"
                 "Für den Kommandozeilenmodus \"-h 1\" angeben, z.B.: "
              << program.name << " -h 1 -q QUELLE -s SUCHTEXT -e ERSETZTEXT\n";
    return kNoWindowStatus;
}
