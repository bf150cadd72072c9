#include "platform/xdg/opener_failure.h"

namespace trelvo {
namespace {

// The exit statuses that xdg-open documents; its text on standard error is English and names
// none of them in words a user of this program reads.
const char* xdgOpenReason(int exitStatus) {
    switch (exitStatus) {
        case 1:
            return "Fehler in seinem Aufruf";
        case 2:
            return "Die Datei wurde nicht gefunden";
        case 3:
            return "Kein Programm zum Öffnen gefunden";
        case 4:
            return "Das Programm zum Öffnen ist fehlgeschlagen";
        default:
            return nullptr;
    }
}

}  // namespace

std::string openerFailureReason(const std::string& opener, int exitStatus) {
    if (opener == "xdg-open") {
        if (const char* reason = xdgOpenReason(exitStatus)) {
            return opener + ": " + reason;
        }
    }
    return opener + ": Das Öffnen ist fehlgeschlagen (Status " + std::to_string(exitStatus) + ")";
}

}  // namespace trelvo
