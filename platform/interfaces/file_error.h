#pragma once

#include <stdexcept>
#include <string>

namespace trelvo {

// A failed file operation. The message is complete German text for the user: it names the
// operation, the file in double quotes and the reason, and ends with a full stop, e.g.
//   Fehler beim Schreiben der Datei "/tmp/a.txt": Kein Speicherplatz auf dem Gerät.
class FileError : public std::runtime_error {
  public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// The source of an in-place run was written by another program while the run read it or while
// one of its questions was open: putting the result in place would throw those writes away.
class SourceChangedError : public FileError {
  public:
    using FileError::FileError;
};

}  // namespace trelvo
