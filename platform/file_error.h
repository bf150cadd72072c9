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

}  // namespace trelvo
