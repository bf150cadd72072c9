/*
 * Maps Win32 error codes to short German sentences and records for each whether that sentence or
 * the system's own text takes precedence. The data is one constexpr array in an unnamed namespace,
 * reached through two functions: one hands out the whole table as a span, the other scans it for a
 * single code. Both give views into the same static storage, so nothing is allocated or freed and
 * no order of calls is needed. The precedence is only carried along here: no code in this file
 * asks the system for a text, so acting on that value is up to whoever reads an entry.
 */
#include "platform/windows/windows_reason_texts.h"

#include <windows.h>

namespace trelvo {

namespace {

// Not named by mingw-w64's headers.
constexpr DWORD kVirusInfected = 225;
// Kept apart from 225 because the outcome for the user differs: the row for 225 says that the file
// contains a virus, the row for 226 that it contained one and was removed.
constexpr DWORD kVirusDeleted = 226;
// A different number from ERROR_DEV_NOT_EXIST and ERROR_BAD_UNIT, which have rows of their own.
// The lookup compares exact numbers, so a row for one of them never answers for another.
constexpr DWORD kNoSuchDevice = 433;
// Its row names a hardware fault with system precedence, while the related ERROR_IO_DEVICE and
// ERROR_GEN_FAILURE have their own sentences with program precedence.
constexpr DWORD kDeviceHardwareError = 483;
// The sentence for this code blames a limit of the file system, not a full disk (ERROR_DISK_FULL)
// or an oversized file (ERROR_FILE_TOO_LARGE).
constexpr DWORD kFileSystemLimitation = 665;
// Distinct from ERROR_ACCESS_DENIED (5): its sentence tells the user that administrator rights are
// needed, which "Zugriff verweigert" leaves open.
constexpr DWORD kElevationRequired = 740;
// Of the codes defined by number here, the only one whose row has program precedence.
// ERROR_NOT_ENOUGH_QUOTA is another code, with its own sentence and system precedence.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The short aliases keep a table row readable as code, precedence, text. The value is stored in
// the row and nothing in this file branches on it.
constexpr ReasonPrecedence kProgram = ReasonPrecedence::Program;
// A row with this precedence still needs a complete sentence, because that sentence is what
// remains when the system has no German text.
constexpr ReasonPrecedence kSystem = ReasonPrecedence::System;

// Each row fills a Win32ReasonText in the order of its fields: code, precedence, text. The two
// blocks are only a grouping for the reader; the precedence in the row decides, so moving a row to
// the other block means changing that value too. The rows are not sorted by number (the first four
// are 2, 3, 15 and 5), so a binary search would miss entries. Several codes may share a sentence,
// as ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL do, but a code should have one row, since the
// lookup stops at the first match. The sentences carry no final period.
constexpr Win32ReasonText kReasonTexts[] = {
    // The errors a user meets with files, in the program's words.
    {ERROR_FILE_NOT_FOUND, kProgram, "Die Datei wurde nicht gefunden"},
    {ERROR_PATH_NOT_FOUND, kProgram, "Der Ordner wurde nicht gefunden"},
    {ERROR_INVALID_DRIVE, kProgram, "Das Laufwerk wurde nicht gefunden"},
    {ERROR_ACCESS_DENIED, kProgram, "Zugriff verweigert"},
    {ERROR_SHARING_VIOLATION, kProgram, "Die Datei wird von einem anderen Programm verwendet"},
    {ERROR_LOCK_VIOLATION, kProgram, "Ein anderes Programm hat einen Teil der Datei gesperrt"},
    {ERROR_DELETE_PENDING, kProgram, "Die Datei wird gerade gelöscht"},
    {ERROR_DISK_FULL, kProgram, "Kein Speicherplatz auf dem Datenträger"},
    {ERROR_HANDLE_DISK_FULL, kProgram, "Kein Speicherplatz auf dem Datenträger"},
    {kDiskQuotaExceeded, kProgram, "Das Speicherkontingent ist erschöpft"},
    {ERROR_FILE_TOO_LARGE, kProgram, "Die Datei ist zu groß"},
    {ERROR_WRITE_PROTECT, kProgram, "Der Datenträger ist schreibgeschützt"},
    {ERROR_NOT_READY, kProgram, "Das Gerät ist nicht bereit"},
    {ERROR_WRITE_FAULT, kProgram, "Das Gerät kann nicht beschrieben werden"},
    {ERROR_READ_FAULT, kProgram, "Das Gerät kann nicht gelesen werden"},
    {ERROR_CRC, kProgram, "Datenfehler auf dem Datenträger"},
    {ERROR_GEN_FAILURE, kProgram, "Das Gerät funktioniert nicht"},
    {ERROR_IO_DEVICE, kProgram, "Ein-/Ausgabefehler des Geräts"},
    {ERROR_FILE_EXISTS, kProgram, "Die Datei existiert bereits"},
    {ERROR_ALREADY_EXISTS, kProgram, "Die Datei existiert bereits"},
    {ERROR_INVALID_NAME, kProgram, "Der Dateiname ist ungültig"},
    {ERROR_BAD_PATHNAME, kProgram, "Der Pfad ist ungültig"},
    {ERROR_DIRECTORY, kProgram, "Der Ordnername ist ungültig"},
    {ERROR_FILENAME_EXCED_RANGE, kProgram, "Der Dateiname ist zu lang"},
    {ERROR_CANT_RESOLVE_FILENAME, kProgram, "Zu viele Ebenen von symbolischen Verknüpfungen"},
    {ERROR_NOT_SAME_DEVICE, kProgram, "Die Dateien liegen auf verschiedenen Laufwerken"},
    {ERROR_TOO_MANY_OPEN_FILES, kProgram, "Zu viele offene Dateien"},
    {ERROR_NOT_ENOUGH_MEMORY, kProgram, "Nicht genügend Arbeitsspeicher"},
    {ERROR_OUTOFMEMORY, kProgram, "Nicht genügend Arbeitsspeicher"},
    {ERROR_INVALID_PARAMETER, kProgram, "Ungültiger Parameter"},
    {ERROR_INVALID_FUNCTION, kProgram, "Die Funktion ist hier nicht möglich"},
    {ERROR_NOT_SUPPORTED, kProgram, "Die Anforderung wird nicht unterstützt"},
    {ERROR_BROKEN_PIPE, kProgram, "Die Gegenseite der Pipe ist geschlossen"},
    {ERROR_NO_DATA, kProgram, "Die Pipe wird gerade geschlossen"},
    {ERROR_PIPE_BUSY, kProgram, "Alle Instanzen der Pipe sind belegt"},
    {ERROR_BAD_NETPATH, kProgram, "Der Netzwerkpfad wurde nicht gefunden"},
    {ERROR_BAD_NET_NAME, kProgram, "Der Netzwerkname wurde nicht gefunden"},
    {ERROR_NETNAME_DELETED, kProgram, "Der Netzwerkname ist nicht mehr verfügbar"},
    {ERROR_UNEXP_NET_ERR, kProgram, "Unerwarteter Netzwerkfehler"},
    {ERROR_NETWORK_ACCESS_DENIED, kProgram, "Der Netzwerkzugriff wurde verweigert"},
    {ERROR_UNABLE_TO_REMOVE_REPLACED, kProgram, "Die alte Datei kann nicht entfernt werden"},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT, kProgram,
     "Die neue Datei kann nicht an ihren Platz gebracht werden"},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, kProgram,
     "Die neue Datei kann nicht an ihren Platz gebracht werden"},
    {ERROR_CANT_ACCESS_FILE, kProgram, "Auf die Datei kann nicht zugegriffen werden"},
    // Some systems' German texts of these are half English ("Keine Non-Paged-Systemressourcen",
    // "Commitment-Grenze überschritten", "Logon-Fehler" under Wine).
    {ERROR_LOGON_FAILURE, kProgram, "Der Benutzername oder das Kennwort ist falsch"},
    {ERROR_NONPAGED_SYSTEM_RESOURCES, kProgram,
     "Nicht genügend nicht auslagerbarer Systemspeicher"},
    {ERROR_PAGED_SYSTEM_RESOURCES, kProgram, "Nicht genügend auslagerbarer Systemspeicher"},
    {ERROR_COMMITMENT_LIMIT, kProgram, "Die Auslagerungsdatei ist zu klein"},

    // The rarer ones: the system's German text where it has one, else these.
    {ERROR_INVALID_HANDLE, kSystem, "Das Handle ist ungültig"},
    {ERROR_INVALID_ACCESS, kSystem, "Die Zugriffsart ist ungültig"},
    {ERROR_INVALID_DATA, kSystem, "Die Daten sind ungültig"},
    {ERROR_CURRENT_DIRECTORY, kSystem, "Der Ordner kann nicht entfernt werden"},
    {ERROR_BAD_UNIT, kSystem, "Das Gerät wurde nicht gefunden"},
    {ERROR_BAD_COMMAND, kSystem, "Das Gerät kennt den Befehl nicht"},
    {ERROR_BAD_LENGTH, kSystem, "Der Befehl an das Gerät hat eine falsche Länge"},
    {ERROR_SEEK, kSystem,
     "Das Laufwerk findet den Bereich oder die Spur auf dem Datenträger nicht"},
    {ERROR_NOT_DOS_DISK, kSystem, "Auf den Datenträger kann nicht zugegriffen werden"},
    {ERROR_SECTOR_NOT_FOUND, kSystem, "Das Laufwerk findet den Sektor nicht"},
    {ERROR_WRONG_DISK, kSystem, "Im Laufwerk liegt der falsche Datenträger"},
    {ERROR_SHARING_BUFFER_EXCEEDED, kSystem, "Zu viele Dateien sind zur gemeinsamen Nutzung offen"},
    {ERROR_HANDLE_EOF, kSystem, "Das Ende der Datei ist erreicht"},
    {ERROR_REM_NOT_LIST, kSystem, "Der entfernte Rechner ist nicht erreichbar"},
    {ERROR_DUP_NAME, kSystem, "Der Name ist im Netzwerk doppelt vorhanden"},
    {ERROR_NETWORK_BUSY, kSystem, "Das Netzwerk ist ausgelastet"},
    {ERROR_DEV_NOT_EXIST, kSystem, "Die Netzwerkressource oder das Gerät ist nicht mehr verfügbar"},
    {ERROR_ADAP_HDW_ERR, kSystem, "Hardwarefehler des Netzwerkadapters"},
    {ERROR_BAD_NET_RESP, kSystem, "Der Server kann die Anforderung nicht ausführen"},
    {ERROR_BAD_REM_ADAP, kSystem, "Der Netzwerkadapter der Gegenseite passt nicht"},
    {ERROR_BAD_DEV_TYPE, kSystem, "Die Netzwerkressource hat den falschen Typ"},
    {ERROR_TOO_MANY_SESS, kSystem, "Die Höchstzahl der Netzwerksitzungen ist erreicht"},
    {ERROR_SHARING_PAUSED, kSystem, "Der Server ist angehalten"},
    {ERROR_REQ_NOT_ACCEP, kSystem, "Der Server nimmt keine weiteren Verbindungen an"},
    {ERROR_CANNOT_MAKE, kSystem, "Die Datei oder der Ordner kann nicht angelegt werden"},
    {ERROR_INVALID_PASSWORD, kSystem, "Das Kennwort ist falsch"},
    {ERROR_NET_WRITE_FAULT, kSystem, "Schreibfehler im Netzwerk"},
    {ERROR_DRIVE_LOCKED, kSystem, "Das Laufwerk ist von einem anderen Programm gesperrt"},
    {ERROR_OPEN_FAILED, kSystem, "Die Datei oder das Gerät kann nicht geöffnet werden"},
    {ERROR_BUFFER_OVERFLOW, kSystem, "Der Name ist zu lang"},
    {ERROR_CALL_NOT_IMPLEMENTED, kSystem, "Die Funktion gibt es auf diesem System nicht"},
    {ERROR_SEM_TIMEOUT, kSystem, "Das Zeitlimit wurde überschritten"},
    {ERROR_INSUFFICIENT_BUFFER, kSystem, "Der Datenbereich für den Systemaufruf ist zu klein"},
    {ERROR_NEGATIVE_SEEK, kSystem, "Die Position liegt vor dem Anfang der Datei"},
    {ERROR_SEEK_ON_DEVICE, kSystem, "Auf dem Gerät oder der Pipe kann nicht positioniert werden"},
    {ERROR_BUSY_DRIVE, kSystem, "Das Laufwerk ist belegt"},
    {ERROR_DIR_NOT_EMPTY, kSystem, "Der Ordner ist nicht leer"},
    {ERROR_PATH_BUSY, kSystem, "Der Pfad kann gerade nicht verwendet werden"},
    {ERROR_NOT_LOCKED, kSystem, "Der Bereich der Datei ist nicht gesperrt"},
    {ERROR_LOCK_FAILED, kSystem, "Ein Bereich der Datei kann nicht gesperrt werden"},
    {ERROR_BUSY, kSystem, "Die Ressource ist belegt"},
    {ERROR_LOCKED, kSystem, "Der Bereich ist gesperrt"},
    {ERROR_FILE_CHECKED_OUT, kSystem, "Die Datei ist von einem anderen Benutzer ausgecheckt"},
    {ERROR_BAD_FILE_TYPE, kSystem, "Der Dateityp ist gesperrt"},
    {kVirusInfected, kSystem, "Die Datei enthält einen Virus"},
    {kVirusDeleted, kSystem, "Die Datei enthielt einen Virus und wurde entfernt"},
    {ERROR_BAD_PIPE, kSystem, "Der Zustand der Pipe ist ungültig"},
    {ERROR_PIPE_NOT_CONNECTED, kSystem, "Am anderen Ende der Pipe ist kein Prozess"},
    {ERROR_MORE_DATA, kSystem, "Es sind weitere Daten vorhanden"},
    {ERROR_DISK_TOO_FRAGMENTED, kSystem, "Der Datenträger ist zu stark fragmentiert"},
    {kNoSuchDevice, kSystem, "Das Gerät ist nicht vorhanden"},
    {kDeviceHardwareError, kSystem, "Hardwarefehler des Geräts"},
    {ERROR_PIPE_LISTENING, kSystem, "Die Pipe wartet auf das andere Ende"},
    {kFileSystemLimitation, kSystem, "Eine Grenze des Dateisystems verhindert den Vorgang"},
    {kElevationRequired, kSystem, "Der Vorgang erfordert Administratorrechte"},
    {ERROR_OPERATION_ABORTED, kSystem, "Der Ein-/Ausgabevorgang wurde abgebrochen"},
    {ERROR_IO_PENDING, kSystem, "Ein Ein-/Ausgabevorgang ist noch nicht abgeschlossen"},
    {ERROR_NOACCESS, kSystem, "Ungültiger Zugriff auf einen Speicherbereich"},
    {ERROR_FILE_INVALID, kSystem, "Der Datenträger der Datei wurde von außen verändert"},
    {ERROR_MEDIA_CHANGED, kSystem, "Der Datenträger im Laufwerk wurde gewechselt"},
    {ERROR_NO_MEDIA_IN_DRIVE, kSystem, "Im Laufwerk ist kein Datenträger"},
    {ERROR_DISK_OPERATION_FAILED, kSystem, "Ein Zugriff auf den Datenträger ist fehlgeschlagen"},
    {ERROR_NOT_ENOUGH_SERVER_MEMORY, kSystem, "Der Server hat nicht genügend Speicher"},
    {ERROR_DEVICE_NOT_CONNECTED, kSystem, "Das Gerät ist nicht angeschlossen"},
    {ERROR_BAD_DEVICE, kSystem, "Der Gerätename ist ungültig"},
    {ERROR_SESSION_CREDENTIAL_CONFLICT, kSystem,
     "Mit dem Server besteht schon eine Verbindung unter einem anderen Benutzernamen"},
    {ERROR_NO_NETWORK, kSystem, "Das Netzwerk ist nicht vorhanden oder nicht gestartet"},
    {ERROR_USER_MAPPED_FILE, kSystem, "Ein Programm hat die Datei in seinen Speicher eingeblendet"},
    {ERROR_NETWORK_UNREACHABLE, kSystem, "Das Netzwerk ist nicht erreichbar"},
    {ERROR_HOST_UNREACHABLE, kSystem, "Der Rechner ist nicht erreichbar"},
    {ERROR_REQUEST_ABORTED, kSystem, "Die Anforderung wurde abgebrochen"},
    {ERROR_CONNECTION_ABORTED, kSystem, "Die Verbindung wurde auf diesem Rechner abgebrochen"},
    {ERROR_ACCESS_DISABLED_BY_POLICY, kSystem,
     "Eine Richtlinie des Systems verhindert den Zugriff"},
    {ERROR_PRIVILEGE_NOT_HELD, kSystem, "Dem Benutzer fehlt ein erforderliches Recht"},
    {ERROR_ACCOUNT_RESTRICTION, kSystem,
     "Einschränkungen des Benutzerkontos verhindern die Anmeldung"},
    {ERROR_FILE_CORRUPT, kSystem, "Die Datei oder der Ordner ist beschädigt und nicht lesbar"},
    {ERROR_DISK_CORRUPT, kSystem, "Die Struktur des Datenträgers ist beschädigt und nicht lesbar"},
    {ERROR_NO_SYSTEM_RESOURCES, kSystem, "Nicht genügend Systemressourcen"},
    {ERROR_TIMEOUT, kSystem, "Das Zeitlimit ist abgelaufen"},
    {ERROR_DEVICE_REMOVED, kSystem, "Das Gerät wurde entfernt"},
    {ERROR_INVALID_USER_BUFFER, kSystem, "Der Puffer für die Anforderung ist ungültig"},
    {ERROR_UNRECOGNIZED_MEDIA, kSystem, "Der Datenträger ist nicht formatiert oder nicht lesbar"},
    {ERROR_NOT_ENOUGH_QUOTA, kSystem, "Das Kontingent reicht für den Vorgang nicht aus"},
    {ERROR_DEVICE_NOT_AVAILABLE, kSystem, "Das Gerät ist nicht verfügbar"},
    {ERROR_FILE_OFFLINE, kSystem, "Die Datei ist ausgelagert und zurzeit nicht verfügbar"},
    {ERROR_ENCRYPTION_FAILED, kSystem, "Die Datei kann nicht verschlüsselt werden"},
    {ERROR_FILE_ENCRYPTED, kSystem, "Die Datei ist verschlüsselt"},
    {ERROR_FILE_READ_ONLY, kSystem, "Die Datei ist schreibgeschützt"},
};

}  // namespace

// Gives the whole table in its written order, for a caller that wants to walk every entry instead
// of looking up one code. The span holds only a pointer and a length, and the array lives as long
// as the program, so the result can be kept and copied freely. Its elements are const, so no
// caller can change a text that others see.
std::span<const Win32ReasonText> win32ReasonTexts() {
    // The span takes its length from the array type, so a row added to the table is included
    // without a count to update.
    return kReasonTexts;
}

// Compares the code with each row from the top and returns the address of the first match. For
// ERROR_ACCESS_DENIED (5) it passes the rows for 2, 3 and 15 and stops at the fourth. The caller
// gets a pointer into the static table: it stays valid for the life of the program and must not be
// deleted. The function reads only constant data and does not touch the thread's last error, so a
// code from GetLastError() can be passed in directly and threads may call it at the same time.
const Win32ReasonText* win32ReasonText(unsigned long errorCode) {
    // The loop variable has to be a reference. With a copy, the address returned below would point
    // to a local that is gone once the function returns.
    for (const Win32ReasonText& reason : kReasonTexts) {
        // Only plain Win32 codes match. The HRESULT form of access denied, 0x80070005, is not
        // equal to 5 and finds nothing, so such a value has to be reduced to its Win32 code first.
        if (reason.errorCode == errorCode) {
            return &reason;
        }
    }
    // Reached for a code without a row, including 0 (ERROR_SUCCESS), for which the table has no
    // entry. Callers must test for nullptr before they read the text or the precedence.
    return nullptr;
}

}  // namespace trelvo
