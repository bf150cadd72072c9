#include "app/windows/console_program.h"

#include "core/memory_job_fields.h"
#include "startup/start_up.h"

namespace trelvo {

int runWithoutDesktop(const ProgramInfo& program, Platform& platform, std::ostream& errors) {
    MemoryJobFields fields;
    SessionValues session;
    const StartUpResult result = startUp(fields, session, platform, errors);
    if (result.runOutcome) {
        return exitStatusFor(*result.runOutcome);
    }
    errors << "trelvo: Der Fenstermodus ist nicht möglich: Das Programm läuft ohne sichtbaren "
              "Desktop (als Dienst oder als geplante Aufgabe ohne angemeldeten Benutzer), "
              "niemand kann das Fenster sehen.\n"
              "Für den Kommandozeilenmodus \"-h 1\" angeben, z.B.: "
           << program.name << " -h 1 -q QUELLE -s SUCHTEXT -e ERSETZTEXT\n"
           << std::flush;
    return kNoWindowStatus;
}

}  // namespace trelvo
