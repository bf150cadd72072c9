#include "editors/start_program.h"

namespace trelvo {
namespace {

// "Not found" on both systems (ENOENT, ERROR_FILE_NOT_FOUND). For the stand-in editor it means
// that no editor at all could be found: on Linux none of the desktop's choice, the user's
// $VISUAL/$EDITOR or the common graphical ones is installed.
constexpr int kNotFound = 2;

std::string reasonOf(const std::string& program, const StartResult& result) {
    std::string reason = "Fehler " + std::to_string(result.error);
    if (!result.reason.empty()) {
        reason += " (" + result.reason + ")";
    } else if (program == "notepad.exe" && result.error == kNotFound) {
        reason += " (kein Editor gefunden)";
    }
    return reason;
}

}  // namespace

void startOrReport(Platform& platform, const std::string& program, const std::string& file) {
    if (const StartResult result = platform.programs.start(program, file); result.error != 0) {
        const std::string forFile = file.empty() ? "" : " für \"" + file + "\"";
        platform.dialogs.message("Das Programm \"" + program + "\" konnte nicht gestartet werden" +
                                     forFile + ": " + reasonOf(program, result) + ".",
                                 "Fehler", Icon::Critical, Buttons::Ok);
    }
}

}  // namespace trelvo
