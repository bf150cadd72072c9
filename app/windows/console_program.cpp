#include <sstream>

#include "app/windows/common_services.h"
#include "app/windows/programs.h"
#include "core/memory_job_fields.h"
#include "platform/console/console_dialogs.h"
#include "platform/console/no_file_dialog.h"
#include "platform/windows/standard_error.h"
#include "startup/exit_status.h"
#include "startup/start_up.h"

namespace trelvo {

int runWithoutDisplay(const ProgramInfo& program, const CommandLineSplit& commandLine) {
    CommonServices common;
    HandleStream errors(standardErrorHandle());
    // Nobody can answer a question here: every question is answered No.
    std::istringstream noInput;
    ConsoleDialogs dialogs(errors, noInput, false);
    NoFileDialog fileDialog;
    Platform platform{dialogs, common.files, common.clock,    common.keys,     common.sleeper,
                      program, fileDialog,   common.programs, common.codePage, common.interruption};
    MemoryJobFields fields;
    SessionValues session;
    const StartUpResult result = startUp(fields, session, platform, commandLine, errors);
    if (result.commandLineMode()) {
        return exitStatusFor(result);
    }
    errors << "trelvo: Der Fenstermodus ist nicht möglich: Das Programm läuft ohne sichtbaren "
              "Desktop (als Dienst oder als geplante Aufgabe ohne angemeldeten Benutzer), "
              "niemand kann das Fenster sehen.\n"
              "Für den Kommandozeilenmodus \"-h 1\" angeben, z.B.: "
           << program.name << " -h 1 -q QUELLE -s SUCHTEXT -e ERSETZTEXT\n"
           << std::flush;
    return kExitNoWindow;
}

}  // namespace trelvo
