#include "editors/start_program.h"

namespace trelvo {

void startOrReport(Platform& platform, const std::string& program, const std::string& file) {
    if (const int error = platform.programs.start(program, file); error != 0) {
        const std::string forFile = file.empty() ? "" : " für \"" + file + "\"";
        platform.dialogs.message("Das Programm \"" + program + "\" konnte nicht gestartet werden" +
                                     forFile + ": Fehler " + std::to_string(error) + ".",
                                 "Fehler", Icon::Critical, Buttons::Ok);
    }
}

}  // namespace trelvo
