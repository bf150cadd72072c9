#pragma once

#include <string>

#include "platform/file_error.h"

namespace trelvo::win_files {

// The file operations whose failure the user is told about, each with the German sentence the
// Linux build uses for it.
enum class Operation {
    OpenForReading,
    Read,
    CreateForWriting,  // the temporary file that becomes the new content
    OpenForWriting,    // a target as the user named it, or a device written directly
    OpenForAppending,
    Write,  // also the flush to disk, since the bytes are lost either way
    Close,
    Replace,
};

// A FileError naming the operation, the file in double quotes and the reason, e.g.
// Fehler beim Schreiben der Datei "C:\a.txt": Kein Speicherplatz auf dem Datenträger.
FileError fileError(Operation operation, const std::string& path, unsigned long errorCode);
// The same with a reason of the program's own (no full stop at its end).
FileError fileError(Operation operation, const std::string& path, const std::string& reason);

// The reasons of the program's own.
inline constexpr const char* kNoFileName = "Es ist kein Dateiname angegeben";
inline constexpr const char* kIsAFolder = "Ist ein Verzeichnis";
inline constexpr const char* kNotARegularFile = "Es ist keine gewöhnliche Datei";
inline constexpr const char* kReadOnly = "Die Datei ist schreibgeschützt";

// The reason for a character that the code page of a text file cannot hold.
std::string notInCodePageReason(const std::string& character, const std::string& codePage);

}  // namespace trelvo::win_files
