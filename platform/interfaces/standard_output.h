#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trelvo {

// The program's standard output, for what a switch prints instead of a run ("--help",
// "--version"), and its standard error, where a failure of that output is told. Such a text is
// the program's last output: it goes out whole and standard output is ended after it, so that a
// failed or short write is seen here and not lost at the exit.
class StandardOutput {
  public:
    virtual ~StandardOutput() = default;

    // Writes all of `text` and ends standard output. Returns nothing when every byte was taken,
    // else the German reason of the failure ("Kein Speicherplatz auf dem Gerät").
    virtual std::optional<std::string> writeWhole(std::string_view text) = 0;
    // Writes `text` on standard error as it stands. Nothing is left to tell when that fails.
    virtual void writeToStandardError(std::string_view text) = 0;
};

}  // namespace trelvo
