/*
 * Runs start-up on terminal-based services with the job's fields in memory, then turns the result
 * into an exit status. The services are locals bundled into one Platform, so they last exactly as
 * long as the call. A result that carries a run outcome gives the status; without one, window mode
 * is refused on standard error with the caller's reason.
 */
#include <iostream>

#include "app/programs.h"
#include "core/memory_job_fields.h"
#include "platform/console/console_dialogs.h"
#include "platform/console/no_file_dialog.h"
#include "platform/posix/await_input.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_program_starter.h"
#include "platform/posix/posix_sleeper.h"
#include "platform/posix/terminal_key_state.h"
#include "platform/posix/terminal_mode.h"
#include "startup/start_up.h"

namespace trelvo {

// The exit status when window mode is asked for but there is no display to show it on.
constexpr int kNoDisplayStatus = 5;

int runOnConsole(const ProgramInfo& program, const std::string& whyNoDisplay,
                 SignalInterruption& interruption) {
    // Declared before the dialogs, whose lambdas capture it by reference: locals are destroyed in
    // reverse order, so the terminal outlives them.
    TerminalMode terminal;
    ConsoleDialogs dialogs(
        std::cerr, std::cin, terminal.isTerminal(), [&terminal] { terminal.suspend(); },
        [&terminal, &interruption] { return awaitInput(terminal.fd(), interruption); });
    TerminalKeyState keys(terminal);
    PosixFileSystem files;
    PosixClock clock;
    PosixSleeper sleeper;
    NoFileDialog fileDialog;
    PosixProgramStarter programs;
    Utf8CodePage codePage;
    // The services are matched by position, so their order here must follow Platform's own.
    Platform platform{dialogs,    files,    clock,    keys,        sleeper,
                      program,    fileDialog, programs, codePage, interruption};

    MemoryJobFields fields;
    SessionValues session;
    const StartUpResult result = startUp(fields, session, platform, std::cerr);
    if (result.runOutcome) {
        return exitStatusFor(*result.runOutcome);
    }
    std::cerr << "trelvo: Für den Fenstermodus wird eine grafische Oberfläche benötigt, aber es "
                 "kann kein Fenster geöffnet werden: "
              << whyNoDisplay
              << ".\n"
                 "Für den Kommandozeilenmodus \"-h 1\" angeben, z.B.: "
              << program.name << " -h 1 -q QUELLE -s SUCHTEXT -e ERSETZTEXT\n";
    return kNoDisplayStatus;
}

}  // namespace trelvo
