/*
 * Turns a Win32 error code into a reason to be put into a German message. The fixed table is
 * searched first, so its codes read the same on a system in any language. For other codes the
 * number is given, followed by the system's own description in parentheses when there is one. The
 * result is never empty and has no full stop at its end, because callers build it into a sentence
 * of their own.
 */
#include "platform/windows/win32_error_reason.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace trelvo {

namespace {

// Not named by mingw-w64's headers.
constexpr DWORD kDiskQuotaExceeded = 1295;

// One row of the table. The text points to a string literal, so it needs no release; it carries no
// final full stop, and a new row has to keep to that.
struct ReasonText {
    DWORD errorCode;
    const char* text;
};

// The errors of opening, reading, writing and replacing files, of devices and of network drives.
constexpr ReasonText kReasonTexts[] = {
    {ERROR_FILE_NOT_FOUND, "Die Datei wurde nicht gefunden"},
    {ERROR_PATH_NOT_FOUND, "Der Ordner wurde nicht gefunden"},
    {ERROR_INVALID_DRIVE, "Das Laufwerk wurde nicht gefunden"},
    {ERROR_ACCESS_DENIED, "Zugriff verweigert"},
    {ERROR_SHARING_VIOLATION, "Die Datei wird von einem anderen Programm verwendet"},
    {ERROR_LOCK_VIOLATION, "Ein anderes Programm hat einen Teil der Datei gesperrt"},
    {ERROR_DELETE_PENDING, "Die Datei wird gerade gelöscht"},
    {ERROR_DISK_FULL, "Kein Speicherplatz auf dem Datenträger"},
    {ERROR_HANDLE_DISK_FULL, "Kein Speicherplatz auf dem Datenträger"},
    {kDiskQuotaExceeded, "Das Speicherkontingent ist erschöpft"},
    {ERROR_FILE_TOO_LARGE, "Die Datei ist zu groß"},
    {ERROR_WRITE_PROTECT, "Der Datenträger ist schreibgeschützt"},
    {ERROR_NOT_READY, "Das Gerät ist nicht bereit"},
    {ERROR_WRITE_FAULT, "Das Gerät kann nicht beschrieben werden"},
    {ERROR_READ_FAULT, "Das Gerät kann nicht gelesen werden"},
    {ERROR_CRC, "Datenfehler auf dem Datenträger"},
    {ERROR_GEN_FAILURE, "Das Gerät funktioniert nicht"},
    {ERROR_IO_DEVICE, "Ein-/Ausgabefehler des Geräts"},
    {ERROR_FILE_EXISTS, "Die Datei existiert bereits"},
    {ERROR_ALREADY_EXISTS, "Die Datei existiert bereits"},
    {ERROR_INVALID_NAME, "Der Dateiname ist ungültig"},
    {ERROR_BAD_PATHNAME, "Der Pfad ist ungültig"},
    {ERROR_DIRECTORY, "Der Ordnername ist ungültig"},
    {ERROR_FILENAME_EXCED_RANGE, "Der Dateiname ist zu lang"},
    {ERROR_CANT_RESOLVE_FILENAME, "Zu viele Ebenen von symbolischen Verknüpfungen"},
    {ERROR_NOT_SAME_DEVICE, "Die Dateien liegen auf verschiedenen Laufwerken"},
    {ERROR_TOO_MANY_OPEN_FILES, "Zu viele offene Dateien"},
    {ERROR_NOT_ENOUGH_MEMORY, "Nicht genügend Arbeitsspeicher"},
    {ERROR_OUTOFMEMORY, "Nicht genügend Arbeitsspeicher"},
    {ERROR_INVALID_PARAMETER, "Ungültiger Parameter"},
    {ERROR_INVALID_FUNCTION, "Die Funktion ist hier nicht möglich"},
    {ERROR_NOT_SUPPORTED, "Die Anforderung wird nicht unterstützt"},
    {ERROR_BROKEN_PIPE, "Die Gegenseite der Pipe ist geschlossen"},
    {ERROR_NO_DATA, "Die Pipe wird gerade geschlossen"},
    {ERROR_PIPE_BUSY, "Alle Instanzen der Pipe sind belegt"},
    {ERROR_BAD_NETPATH, "Der Netzwerkpfad wurde nicht gefunden"},
    {ERROR_BAD_NET_NAME, "Der Netzwerkname wurde nicht gefunden"},
    {ERROR_NETNAME_DELETED, "Der Netzwerkname ist nicht mehr verfügbar"},
    {ERROR_UNEXP_NET_ERR, "Unerwarteter Netzwerkfehler"},
    {ERROR_NETWORK_ACCESS_DENIED, "Der Netzwerkzugriff wurde verweigert"},
    {ERROR_UNABLE_TO_REMOVE_REPLACED, "Die alte Datei kann nicht entfernt werden"},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT, "Die neue Datei kann nicht an ihren Platz gebracht werden"},
    {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2,
     "Die neue Datei kann nicht an ihren Platz gebracht werden"},
    {ERROR_CANT_ACCESS_FILE, "Auf die Datei kann nicht zugegriffen werden"},
};

// The system's own text, in the language of the system, without the line break it ends with.
std::string systemDescription(DWORD errorCode) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text itself and stores its address in buffer,
    // which is why the address of the pointer is passed in the place of a text pointer.
    // IGNORE_INSERTS leaves placeholders such as %1 as they are; without it the call would look
    // for arguments, and none are given here.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A code that the system has no text for ends here, and the caller falls back to the bare
    // number.
    if (length == 0 || buffer == nullptr) {
        return {};
    }
    // Copied by length before the release, since the buffer belongs to the system's local heap and
    // is gone after LocalFree.
    std::wstring text(buffer, length);
    ::LocalFree(buffer);
    // The full stop goes along with the line break, since the text is set in parentheses:
    // "Text.\r\n" loses three characters and becomes "Text". The check for an empty text protects
    // back() when nothing else is left.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    return narrow(text);
}

}  // namespace

std::string germanWin32ErrorReason(unsigned long errorCode) {
    // The first matching row wins, so a second row for the same code would have no effect. The
    // order of the rows is otherwise free.
    for (const ReasonText& reason : kReasonTexts) {
        if (reason.errorCode == errorCode) {
            return reason.text;
        }
    }
    const std::string number = "Fehler " + std::to_string(errorCode);
    const std::string description = systemDescription(errorCode);
    // For code 1234 the result is "Fehler 1234" without a description and "Fehler 1234 (Text)"
    // with the description "Text". The number stays in both cases, so the error can be looked up
    // whatever the language of the description.
    return description.empty() ? number : number + " (" + description + ")";
}

}  // namespace trelvo
