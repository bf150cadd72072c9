#include "editors/start_program.h"

namespace trelvo {
namespace {

// "Not found" on both systems (ENOENT, ERROR_FILE_NOT_FOUND). For the stand-in editor it means
// that no editor at all could be found: on Linux none of the desktop's choice, the user's
// $VISUAL/$EDITOR or the common graphical ones is installed.
constexpr int kNotFound = 2;

std::string reasonOf(const std::string& program, int error) {
    std::string reason = "Fehler " + std::to_string(error);
    if (program == "notepad.exe" && error == kNotFound) {
        reason += " (kein Editor gefunden)";
    }
    return reason;
}

}  // namespace

void startOrReport(Platform& platform, const std::string& program, const std::string& file) {
    if (const int error = platform.programs.start(program, file); error != 0) {
        const std::string forFile = file.empty() ? "" : " für \"" + file + "\"";
        platform.dialogs.message("Das Programm \"" + program + "\" konnte nicht gestartet werden" +
                                     forFile + ": " + reasonOf(program, error) + ".",
                                 "Fehler", Icon::Critical, Buttons::Ok);
    }
}

}  // namespace trelvo
