/*
 * Builds the German message of a failed file operation in two steps: the operation selects a
 * sentence around the quoted path, and fileError() adds the reason and the punctuation.
 */
#include "platform/shared/file_error_messages.h"

namespace trelvo {

namespace {

// The sentences have no full stop, since a colon and the reason follow.
std::string sentence(FileOperation operation, const std::string& path) {
    const std::string file = "\"" + path + "\"";
    switch (operation) {
        case FileOperation::OpenForReading:
            return "Die Datei " + file + " kann nicht zum Lesen geöffnet werden";
        case FileOperation::Read:
            return "Fehler beim Lesen der Datei " + file;
        case FileOperation::CreateForWriting:
            return "Die Datei " + file + " kann nicht zum Schreiben angelegt werden";
        case FileOperation::OpenForWriting:
            return "Die Datei " + file + " kann nicht zum Schreiben geöffnet werden";
        case FileOperation::OpenForAppending:
            return "Die Datei " + file + " kann nicht zum Anhängen geöffnet werden";
        case FileOperation::Write:
            return "Fehler beim Schreiben der Datei " + file;
        case FileOperation::SetPermissions:
            return "Die Zugriffsrechte der Datei " + file + " können nicht gesetzt werden";
        case FileOperation::Close:
            return "Fehler beim Schließen der Datei " + file;
        case FileOperation::Replace:
            return "Die Datei " + file + " kann nicht ersetzt werden";
    }
    // Reached only by a value that is none of the enumerators; without a default case, the
    // compiler can warn when a new operation has no sentence.
    return "Fehler bei der Datei " + file;
}

}  // namespace

FileError fileError(FileOperation operation, const std::string& path, const std::string& reason) {
    // Read with "/tmp/a" and the reason "Gerät fehlt" gives: Fehler beim Lesen der Datei "/tmp/a":
    // Gerät fehlt.
    return FileError(sentence(operation, path) + ": " + reason + ".");
}

}  // namespace trelvo
