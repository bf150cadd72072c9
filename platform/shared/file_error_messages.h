#pragma once

#include <string>

#include "platform/interfaces/file_error.h"

namespace trelvo {

// The file operations whose failure the user is told about; each has its own German sentence,
// the same on every system.
enum class FileOperation {
    OpenForReading,
    Read,
    CreateForWriting,  // a new file, or the temporary file that will replace one
    OpenForWriting,    // a device or pipe that is written directly
    OpenForAppending,
    Write,  // also the flush to disk, since the bytes are lost either way
    SetPermissions,
    Close,
    Replace,
};

// Why a file cannot be replaced in place while a second run of the program works on it.
inline constexpr const char* kHeldByAnotherRun =
    "Ein anderer Lauf von trelvo arbeitet gerade an ihr";

// Why a file is not replaced after all: its name no longer leads to the file that was opened.
inline constexpr const char* kMovedOrRemoved =
    "Sie wurde während des Laufs verschoben oder gelöscht";
inline constexpr const char* kAnotherFileUnderTheName =
    "Unter ihrem Namen liegt jetzt eine andere Datei als beim Öffnen";

// Why an in-place run's source is not opened after all: each time it was claimed, somebody had
// put another file under its name.
inline constexpr const char* kNameKeepsChanging =
    "Der Name führt fortwährend zu einer anderen Datei";

// A FileError whose message names the operation, the file in double quotes and the reason (a
// text without a full stop at its end), e.g.
//   Fehler beim Schreiben der Datei "/tmp/a.txt": Kein Speicherplatz auf dem Gerät.
FileError fileError(FileOperation operation, const std::string& path, const std::string& reason);

}  // namespace trelvo
