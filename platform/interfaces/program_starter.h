#pragma once

#include <string>

namespace trelvo {

// What became of a start: 0 when the program was started, otherwise an error number, and where
// the number alone would not tell the user what went wrong (the desktop took a file to open and
// could not open it), German words that do.
struct StartResult {
    int error = 0;
    std::string reason;

    bool operator==(const StartResult&) const = default;
};

// Starts another program and does not wait for it.
class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // `command` names the program and any arguments of its own, split by the Windows
    // command-line rules (an unquoted program path with blanks is tried at each blank in turn).
    // `file`, unless empty, is handed over as one further argument exactly as it stands: it is
    // never split, never read by a shell, and cannot add arguments of its own. The error is 0
    // when the program was started, otherwise the system's error number or, where the desktop's
    // opener stood in for the program and failed, that opener's exit status with its reason.
    virtual StartResult start(const std::string& command, const std::string& file) = 0;
};

}  // namespace trelvo
