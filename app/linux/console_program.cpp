/*
 * Runs start-up without a window of its own, in two variants that share one set of console
 * services. The session object owns those services and builds the Platform for start-up, while
 * each variant decides which boxes and keys go in. One variant may send boxes to Qt and listen to
 * the X keyboard; the other stays on the terminal throughout. Both turn a command-line result into
 * its exit status and otherwise end in the same refusal. The streams are created by the variant
 * and must outlive the session, which only refers to them.
 */
#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/linux/command_line_boxes.h"
#include "app/linux/programs.h"
#include "app/linux/standard_streams.h"
#include "core/memory_job_fields.h"
#include "platform/console/console_dialogs.h"
#include "platform/console/no_file_dialog.h"
#include "platform/interfaces/utf8_code_page.h"
#include "platform/posix/await_input.h"
#include "platform/posix/environment_variable.h"
#include "platform/posix/file_system/posix_file_system.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_key_state.h"
#include "platform/posix/posix_sleeper.h"
#include "platform/posix/terminal_mode.h"
#include "platform/shared/either_key_state.h"
#include "platform/x11/deferred_x11_key_state.h"
#include "platform/x11/x11_key_state.h"
#include "platform/xdg/posix_program_starter.h"
#include "startup/exit_status.h"
#include "startup/start_up.h"

namespace trelvo {
namespace {

// The services of a run without a window; the boxes and the keys are the caller's choice.
class ConsoleSession {
  public:
    // The dialogs get functions instead of streams, so constructing a session makes neither
    // standard error nor standard input; that happens at the first call. The lambdas capture
    // `this`, so they are valid only while this object stays where it is.
    ConsoleSession(SignalInterruption& interruption, StandardStreams& streams)
        : interruption_(interruption),
          streams_(streams),
          dialogs_([this]() -> std::ostream& { return streams_.error(); },
                   [this]() -> std::istream& { return streams_.input(); }, terminal_.isTerminal(),
                   [this] { terminal_.suspend(); },
                   [this] { return awaitInput(terminal_.fd(), interruption_); }),
          terminalKeys_(terminal_) {}

    Dialogs& consoleDialogs() { return dialogs_; }
    KeyState& terminalKeys() { return terminalKeys_; }

    StartUpResult startUp(const ProgramInfo& program, const CommandLineSplit& commandLine,
                          Dialogs& dialogs, KeyState& keys) {
        Platform platform{dialogs, files_,      clock_,    keys,      sleeper_,
                          program, fileDialog_, programs_, codePage_, interruption_};
        // Fields and session values belong to this one call; only the result leaves it.
        MemoryJobFields fields;
        SessionValues session;
        // The qualification is needed: inside the class the plain name finds this method, which
        // hides the namespace's function.
        return trelvo::startUp(fields, session, platform, commandLine,
                               [this]() -> std::ostream& { return streams_.error(); });
    }

  private:
    SignalInterruption& interruption_;
    StandardStreams& streams_;
    // Must stay above the dialogs and the keys: members are initialised in declaration order, and
    // both are constructed from the terminal.
    TerminalMode terminal_;
    ConsoleDialogs dialogs_;
    TerminalKeyState terminalKeys_;
    PosixFileSystem files_;
    PosixClock clock_;
    PosixSleeper sleeper_;
    NoFileDialog fileDialog_;
    PosixProgramStarter programs_;
    Utf8CodePage codePage_;
};

// Writes through the run's own streams, so standard error is made here if nothing has used it
// before.
int refusalOfWindowMode(const ProgramInfo& program, const std::string& whyNoWindow,
                        StandardStreams& streams) {
    streams.error()
        << "trelvo: Für den Fenstermodus wird eine grafische Oberfläche benötigt, aber es "
           "kann kein Fenster geöffnet werden: "
        << whyNoWindow
        << ".\n"
           "Für den Kommandozeilenmodus \"-h 1\" angeben, z.B.: "
        << program.name << " -h 1 -q QUELLE -s SUCHTEXT -e ERSETZTEXT\n";
    return kExitNoWindow;
}

// Tells only that the variable is there, not that a server answers; the connection is left to the
// deferred key state.
bool hasX11Display() {
    return environmentVariable("DISPLAY").has_value();
}

}  // namespace

int runCommandLine(const ProgramInfo& program, const CommandLineSplit& commandLine,
                   char* programPath, WindowModuleLoader& module,
                   SignalInterruption& interruption) {
    // Declared first, so destroyed last: the session and the boxes' lambda both refer to it.
    StandardStreams streams;
    ConsoleSession console(interruption, streams);
    CommandLineBoxes boxes(console.consoleDialogs(), module, programPath, interruption,
                           [&streams]() -> std::ostream& { return streams.error(); });
    // A run from a terminal under X listens to both keyboards, as one started from a menu
    // listens to the display's.
    DeferredX11KeyState displayKeys([] { return X11KeyState::connect(); });
    EitherKeyState bothKeys(console.terminalKeys(), displayKeys);
    // Without DISPLAY the terminal is the only source of keys, and the combined state is built but
    // never handed on.
    KeyState& keys = hasX11Display() ? static_cast<KeyState&>(bothKeys) : console.terminalKeys();

    const StartUpResult result = console.startUp(program, commandLine, boxes, keys);
    if (result.commandLineMode()) {
        return exitStatusFor(result);
    }
    // Not reached: start-up found command-line mode by the same split the caller did.
    return refusalOfWindowMode(program, "der Kommandozeilenmodus wurde nicht erkannt", streams);
}

int runWithoutDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine,
                      const std::string& whyNoWindow, SignalInterruption& interruption) {
    StandardStreams streams;
    ConsoleSession console(interruption, streams);
    const StartUpResult result =
        console.startUp(program, commandLine, console.consoleDialogs(), console.terminalKeys());
    if (result.commandLineMode()) {
        return exitStatusFor(result);
    }
    // Start-up has already run in full by now, so its own messages come before the refusal.
    return refusalOfWindowMode(program, whyNoWindow, streams);
}

}  // namespace trelvo
