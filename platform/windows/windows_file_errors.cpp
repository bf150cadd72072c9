/*
 * Builds the German messages for failed file operations. Both fileError() overloads end in the
 * same place: an error code is first turned into a reason text, then the text version joins the
 * operation's sentence, a colon, the reason and a full stop.
 */
#include "platform/windows/windows_file_errors.h"

#include "platform/windows/win32_error_reason.h"

namespace trelvo::win_files {

namespace {

std::string sentence(Operation operation, const std::string& path) {
    const std::string file = "\"" + path + "\"";
    switch (operation) {
        case Operation::OpenForReading:
            return "Die Datei " + file + " kann nicht zum Lesen geöffnet werden";
        case Operation::Read:
            return "Fehler beim Lesen der Datei " + file;
        case Operation::CreateForWriting:
            return "Die Datei " + file + " kann nicht zum Schreiben angelegt werden";
        case Operation::OpenForWriting:
            return "Die Datei " + file + " kann nicht zum Schreiben geöffnet werden";
        case Operation::OpenForAppending:
            return "Die Datei " + file + " kann nicht zum Anhängen geöffnet werden";
        case Operation::Write:
            return "Fehler beim Schreiben der Datei " + file;
        case Operation::Close:
            return "Fehler beim Schließen der Datei " + file;
        case Operation::Replace:
            return "Die Datei " + file + " kann nicht ersetzt werden";
    }
    // Reached only by a value outside the enumerators, since each of them returns above; the
    // message still names the file.
    return "Fehler bei der Datei " + file;
}

}  // namespace

FileError fileError(Operation operation, const std::string& path, unsigned long errorCode) {
    return fileError(operation, path, germanWin32ErrorReason(errorCode));
}

FileError fileError(Operation operation, const std::string& path, const std::string& reason) {
    return FileError(sentence(operation, path) + ": " + reason + ".");
}

// The result carries no full stop, so it can be passed to fileError() as the reason, which puts ":
// " before it and "." after it.
std::string notInCodePageReason(const std::string& character, const std::string& codePage) {
    return "Das Zeichen \"" + character + "\" ist in der Codepage " + codePage +
           " nicht darstellbar";
}

}  // namespace trelvo::win_files
