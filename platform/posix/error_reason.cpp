#include "platform/posix/error_reason.h"

#include <cerrno>
#include <cstring>

namespace trelvo {

namespace {

struct ReasonText {
    int errorNumber;
    const char* text;
};

// The errors a user meets when files are read, written and replaced.
constexpr ReasonText kReasonTexts[] = {
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EACCES, "Keine Berechtigung"},
    {EPERM, "Die Operation ist nicht erlaubt"},
    {ENOSPC, "Kein Speicherplatz auf dem Gerät"},
    {EDQUOT, "Das Speicherkontingent ist erschöpft"},
    {EFBIG, "Die Datei ist zu groß"},
    {EISDIR, "Ist ein Verzeichnis"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Verzeichnis"},
    {EROFS, "Das Dateisystem ist schreibgeschützt"},
    {EEXIST, "Die Datei existiert bereits"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENAMETOOLONG, "Der Dateiname ist zu lang"},
    {ELOOP, "Zu viele Ebenen von symbolischen Verknüpfungen"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EBUSY, "Das Gerät oder die Ressource ist belegt"},
    {ETXTBSY, "Die Programmdatei ist in Benutzung"},
    {EXDEV, "Die Dateien liegen auf verschiedenen Dateisystemen"},
    {EINVAL, "Ungültiges Argument"},
    {EPIPE, "Die Gegenseite der Pipe ist geschlossen"},
    // A window system whose socket is there but nobody listens on it.
    {ECONNREFUSED, "Die Verbindung wurde abgelehnt"},
};

}  // namespace

std::string germanErrorReason(int errorNumber) {
    for (const ReasonText& reason : kReasonTexts) {
        if (reason.errorNumber == errorNumber) {
            return reason.text;
        }
    }
    // The program runs on one thread, so strerror's static buffer is safe to use here.
    return "Systemfehler " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ")";
}

}  // namespace trelvo
