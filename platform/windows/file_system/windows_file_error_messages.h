#pragma once

#include <string>

#include "platform/shared/file_error_messages.h"

namespace trelvo::win_files {

// The file operations, each with the German sentence the Linux build uses for it.
using Operation = FileOperation;
using trelvo::fileError;

// The FileError of a failed Win32 call: the operation's sentence with the German text of the
// GetLastError() value as its reason, e.g.
//   Fehler beim Schreiben der Datei "C:\a.txt": Kein Speicherplatz auf dem Datenträger.
FileError fileError(Operation operation, const std::string& path, unsigned long errorCode);

// The reasons of the program's own.
inline constexpr const char* kNoFileName = "Es ist kein Dateiname angegeben";
inline constexpr const char* kIsAFolder = "Ist ein Verzeichnis";
inline constexpr const char* kNotARegularFile = "Es ist keine gewöhnliche Datei";
inline constexpr const char* kReadOnly = "Die Datei ist schreibgeschützt";
// The console (CON) of a desktop program, which the system starts without one.
inline constexpr const char* kNoConsole =
    "Das Programm hat kein Konsolenfenster (es ist ein Desktop-Programm)";

// The reason for a character that the code page of a text file cannot hold.
std::string notInCodePageReason(const std::string& character, const std::string& codePage);

}  // namespace trelvo::win_files
