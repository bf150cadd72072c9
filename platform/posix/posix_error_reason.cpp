#include "platform/posix/posix_error_reason.h"

#include <cerrno>

namespace trelvo {

namespace {

struct ReasonText {
    int errorNumber;
    const char* text;
};

// Every error number of the C library on Linux, in the order of their numbers. The names that
// C++ does not require of <cerrno> are asked for, so that a port to another POSIX system builds
// and falls back to the number where a name is missing. An alias that has a number of its own
// on some system (EDEADLOCK, ENOTSUP, EWOULDBLOCK) has an entry only there.
constexpr ReasonText kReasonTexts[] = {
    {EPERM, "Die Operation ist nicht erlaubt"},
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {ESRCH, "Der Prozess wurde nicht gefunden"},
    {EINTR, "Der Systemaufruf wurde unterbrochen"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENXIO, "Das Gerät oder die Adresse wurde nicht gefunden"},
    {E2BIG, "Die Argumentliste ist zu lang"},
    {ENOEXEC, "Die ausführbare Datei hat ein ungültiges Format"},
    {EBADF, "Ungültiger Dateideskriptor"},
    {ECHILD, "Es gibt keine Kindprozesse"},
    {EAGAIN, "Die Ressource ist vorübergehend nicht verfügbar"},
    {ENOMEM, "Nicht genügend Arbeitsspeicher"},
    {EACCES, "Keine Berechtigung"},
    {EFAULT, "Ungültige Adresse"},
#ifdef ENOTBLK
    {ENOTBLK, "Ein Blockgerät ist erforderlich"},
#endif
    {EBUSY, "Das Gerät oder die Ressource ist belegt"},
    {EEXIST, "Die Datei existiert bereits"},
    {EXDEV, "Die Dateien liegen auf verschiedenen Dateisystemen"},
    {ENODEV, "Das Gerät wurde nicht gefunden"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Verzeichnis"},
    {EISDIR, "Ist ein Verzeichnis"},
    {EINVAL, "Ungültiges Argument"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENOTTY, "Die Gerätesteuerung (ioctl) passt nicht zu diesem Gerät"},
    {ETXTBSY, "Die Programmdatei ist in Benutzung"},
    {EFBIG, "Die Datei ist zu groß"},
    {ENOSPC, "Kein Speicherplatz auf dem Gerät"},
    {ESPIPE, "In diesem Datenstrom kann nicht positioniert werden"},
    {EROFS, "Das Dateisystem ist schreibgeschützt"},
    {EMLINK, "Zu viele Verknüpfungen"},
    {EPIPE, "Die Gegenseite der Pipe ist geschlossen"},
    {EDOM, "Das Argument liegt außerhalb des Definitionsbereichs"},
    {ERANGE, "Das Ergebnis liegt außerhalb des darstellbaren Bereichs"},
    {EDEADLK, "Eine Verklemmung beim Sperren der Ressource wurde vermieden"},
    {ENAMETOOLONG, "Der Dateiname ist zu lang"},
    {ENOLCK, "Es sind keine Sperren verfügbar"},
    {ENOSYS, "Die Funktion ist nicht implementiert"},
    {ENOTEMPTY, "Das Verzeichnis ist nicht leer"},
    {ELOOP, "Zu viele Ebenen von symbolischen Verknüpfungen"},
    {ENOMSG, "Keine Nachricht des gewünschten Typs"},
    {EIDRM, "Die Kennung wurde entfernt"},
#ifdef ECHRNG
    {ECHRNG, "Die Kanalnummer liegt außerhalb des gültigen Bereichs"},
#endif
#ifdef EL2NSYNC
    {EL2NSYNC, "Ebene 2 ist nicht synchronisiert"},
#endif
#ifdef EL3HLT
    {EL3HLT, "Ebene 3 ist angehalten"},
#endif
#ifdef EL3RST
    {EL3RST, "Ebene 3 wurde zurückgesetzt"},
#endif
#ifdef ELNRNG
    {ELNRNG, "Die Verbindungsnummer liegt außerhalb des gültigen Bereichs"},
#endif
#ifdef EUNATCH
    {EUNATCH, "Der Protokolltreiber ist nicht angebunden"},
#endif
#ifdef ENOCSI
    {ENOCSI, "Keine CSI-Struktur verfügbar"},
#endif
#ifdef EL2HLT
    {EL2HLT, "Ebene 2 ist angehalten"},
#endif
#ifdef EBADE
    {EBADE, "Ungültiger Austausch"},
#endif
#ifdef EBADR
    {EBADR, "Ungültiger Anforderungsdeskriptor"},
#endif
#ifdef EXFULL
    {EXFULL, "Die Austauschtabelle ist voll"},
#endif
#ifdef ENOANO
    {ENOANO, "Keine Anode vorhanden"},
#endif
#ifdef EBADRQC
    {EBADRQC, "Ungültiger Anforderungscode"},
#endif
#ifdef EBADSLT
    {EBADSLT, "Ungültiger Steckplatz"},
#endif
#if defined(EDEADLOCK) && EDEADLOCK != EDEADLK
    {EDEADLOCK, "Eine Verklemmung beim Sperren einer Datei wurde vermieden"},
#endif
#ifdef EBFONT
    {EBFONT, "Die Schriftdatei hat ein ungültiges Format"},
#endif
    {ENOSTR, "Das Gerät ist kein Datenstromgerät"},
    {ENODATA, "Keine Daten verfügbar"},
    {ETIME, "Der Zeitgeber ist abgelaufen"},
    {ENOSR, "Keine Datenstrom-Ressourcen mehr verfügbar"},
#ifdef ENONET
    {ENONET, "Der Rechner ist nicht im Netzwerk"},
#endif
#ifdef ENOPKG
    {ENOPKG, "Das Paket ist nicht installiert"},
#endif
#ifdef EREMOTE
    {EREMOTE, "Das Objekt liegt auf einem entfernten Rechner"},
#endif
    {ENOLINK, "Die Verbindung wurde getrennt"},
#ifdef EADV
    {EADV, "Fehler beim Bekanntgeben einer Ressource"},
#endif
#ifdef ESRMNT
    {ESRMNT, "Fehler beim Einhängen auf einem entfernten Rechner"},
#endif
#ifdef ECOMM
    {ECOMM, "Kommunikationsfehler beim Senden"},
#endif
    {EPROTO, "Protokollfehler"},
#ifdef EMULTIHOP
    {EMULTIHOP, "Eine Verbindung über mehrere Rechner wurde versucht"},
#endif
#ifdef EDOTDOT
    {EDOTDOT, "Fehler des entfernten Dateisystems (RFS)"},
#endif
    {EBADMSG, "Ungültige Nachricht"},
    {EOVERFLOW, "Der Wert ist zu groß für den Datentyp"},
#ifdef ENOTUNIQ
    {ENOTUNIQ, "Der Name ist im Netzwerk nicht eindeutig"},
#endif
#ifdef EBADFD
    {EBADFD, "Der Dateideskriptor ist in einem ungültigen Zustand"},
#endif
#ifdef EREMCHG
    {EREMCHG, "Die entfernte Adresse hat sich geändert"},
#endif
#ifdef ELIBACC
    {ELIBACC, "Auf eine benötigte gemeinsame Bibliothek kann nicht zugegriffen werden"},
#endif
#ifdef ELIBBAD
    {ELIBBAD, "Eine gemeinsame Bibliothek ist beschädigt"},
#endif
#ifdef ELIBSCN
    {ELIBSCN, "Der Bibliotheksabschnitt der ausführbaren Datei ist beschädigt"},
#endif
#ifdef ELIBMAX
    {ELIBMAX, "Es sollen zu viele gemeinsame Bibliotheken geladen werden"},
#endif
#ifdef ELIBEXEC
    {ELIBEXEC, "Eine gemeinsame Bibliothek kann nicht direkt ausgeführt werden"},
#endif
    {EILSEQ, "Ungültiges oder unvollständiges Mehrbyte- oder Breitzeichen"},
#ifdef ERESTART
    {ERESTART, "Der unterbrochene Systemaufruf muss neu gestartet werden"},
#endif
#ifdef ESTRPIPE
    {ESTRPIPE, "Fehler in der Datenstrom-Pipe"},
#endif
#ifdef EUSERS
    {EUSERS, "Zu viele Benutzer"},
#endif
    {ENOTSOCK, "Der Dateideskriptor ist kein Socket"},
    {EDESTADDRREQ, "Eine Zieladresse ist erforderlich"},
    {EMSGSIZE, "Die Nachricht ist zu lang"},
    {EPROTOTYPE, "Das Protokoll passt nicht zum Typ des Sockets"},
    {ENOPROTOOPT, "Das Protokoll ist nicht verfügbar"},
    {EPROTONOSUPPORT, "Das Protokoll wird nicht unterstützt"},
#ifdef ESOCKTNOSUPPORT
    {ESOCKTNOSUPPORT, "Der Socket-Typ wird nicht unterstützt"},
#endif
    {EOPNOTSUPP, "Die Operation wird nicht unterstützt"},
#if defined(ENOTSUP) && ENOTSUP != EOPNOTSUPP
    {ENOTSUP, "Die Funktion wird nicht unterstützt"},
#endif
#ifdef EPFNOSUPPORT
    {EPFNOSUPPORT, "Die Protokollfamilie wird nicht unterstützt"},
#endif
    {EAFNOSUPPORT, "Die Adressfamilie wird vom Protokoll nicht unterstützt"},
    {EADDRINUSE, "Die Adresse wird bereits verwendet"},
    {EADDRNOTAVAIL, "Die angeforderte Adresse kann nicht zugewiesen werden"},
    {ENETDOWN, "Das Netzwerk ist außer Betrieb"},
    {ENETUNREACH, "Das Netzwerk ist nicht erreichbar"},
    {ENETRESET, "Das Netzwerk hat die Verbindung beim Zurücksetzen abgebrochen"},
    {ECONNABORTED, "Die Verbindung wurde auf diesem Rechner abgebrochen"},
    {ECONNRESET, "Die Verbindung wurde von der Gegenseite zurückgesetzt"},
    {ENOBUFS, "Kein Pufferspeicher verfügbar"},
    {EISCONN, "Der Transportendpunkt ist bereits verbunden"},
    {ENOTCONN, "Der Transportendpunkt ist nicht verbunden"},
#ifdef ESHUTDOWN
    {ESHUTDOWN, "Der Transportendpunkt ist geschlossen, Senden ist nicht möglich"},
#endif
#ifdef ETOOMANYREFS
    {ETOOMANYREFS, "Zu viele Verweise, Verbinden ist nicht möglich"},
#endif
    {ETIMEDOUT, "Zeitüberschreitung bei der Verbindung"},
    {ECONNREFUSED, "Die Verbindung wurde abgelehnt"},
#ifdef EHOSTDOWN
    {EHOSTDOWN, "Der Rechner ist außer Betrieb"},
#endif
    {EHOSTUNREACH, "Es gibt keinen Weg zum Rechner"},
    {EALREADY, "Der Vorgang ist bereits im Gange"},
    {EINPROGRESS, "Der Vorgang ist jetzt im Gange"},
#ifdef ESTALE
    {ESTALE, "Der Verweis auf die Datei ist nicht mehr gültig"},
#endif
#ifdef EUCLEAN
    {EUCLEAN, "Die Struktur muss bereinigt werden"},
#endif
#ifdef ENOTNAM
    {ENOTNAM, "Keine benannte XENIX-Datei"},
#endif
#ifdef ENAVAIL
    {ENAVAIL, "Keine XENIX-Semaphoren verfügbar"},
#endif
#ifdef EISNAM
    {EISNAM, "Ist eine benannte Datei"},
#endif
#ifdef EREMOTEIO
    {EREMOTEIO, "Ein-/Ausgabefehler auf dem entfernten Rechner"},
#endif
#ifdef EDQUOT
    {EDQUOT, "Das Speicherkontingent ist erschöpft"},
#endif
#ifdef ENOMEDIUM
    {ENOMEDIUM, "Es ist kein Datenträger eingelegt"},
#endif
#ifdef EMEDIUMTYPE
    {EMEDIUMTYPE, "Falscher Datenträgertyp"},
#endif
    {ECANCELED, "Der Vorgang wurde abgebrochen"},
#ifdef ENOKEY
    {ENOKEY, "Der benötigte Schlüssel ist nicht verfügbar"},
#endif
#ifdef EKEYEXPIRED
    {EKEYEXPIRED, "Der Schlüssel ist abgelaufen"},
#endif
#ifdef EKEYREVOKED
    {EKEYREVOKED, "Der Schlüssel wurde widerrufen"},
#endif
#ifdef EKEYREJECTED
    {EKEYREJECTED, "Der Schlüssel wurde vom Dienst abgewiesen"},
#endif
    {EOWNERDEAD, "Der Besitzer der Sperre wurde beendet"},
    {ENOTRECOVERABLE, "Der Zustand ist nicht wiederherstellbar"},
#ifdef ERFKILL
    {ERFKILL, "Der Vorgang ist wegen einer Funksperre nicht möglich"},
#endif
#ifdef EHWPOISON
    {EHWPOISON, "Die Speicherseite hat einen Hardwarefehler"},
#endif
#if defined(EWOULDBLOCK) && EWOULDBLOCK != EAGAIN
    {EWOULDBLOCK, "Der Vorgang würde blockieren"},
#endif
};

}  // namespace

std::string germanErrorReason(int errorNumber) {
    for (const ReasonText& reason : kReasonTexts) {
        if (reason.errorNumber == errorNumber) {
            return reason.text;
        }
    }
    // A number the C library has no name for: the number is all there is to say.
    return "Unbekannter Systemfehler " + std::to_string(errorNumber);
}

}  // namespace trelvo
