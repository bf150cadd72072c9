#pragma once

#include <string>

namespace trelvo {

// Starts another program and does not wait for it.
class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // `command` names the program and any arguments of its own, split by the Windows
    // command-line rules (an unquoted program path with blanks is tried at each blank in turn).
    // `file`, unless empty, is handed over as one further argument exactly as it stands: it is
    // never split, never read by a shell, and cannot add arguments of its own. Returns 0 when the
    // program was started, otherwise the system's error number.
    virtual int start(const std::string& command, const std::string& file) = 0;
};

}  // namespace trelvo
