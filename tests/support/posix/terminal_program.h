#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace trelvo::testing {

// A program started on a pseudo-terminal of its own, as from an interactive shell: the terminal
// is its controlling terminal and its standard input, output and error. A test reads what it
// writes, types keys, and closes the terminal as a closed terminal window would. It sees no
// display.
class TerminalProgram {
  public:
    TerminalProgram(const std::string& program, const std::vector<std::string>& arguments);
    // Kills the program if it still runs.
    ~TerminalProgram();
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    // True once the program wrote `text` to the terminal; false when it did not within
    // `seconds` (a limit against a hang, not a measure).
    bool waitForOutput(const std::string& text, double seconds);
    const std::string& output() const { return output_; }
    void type(const std::string& keys);
    // Closes the terminal: the system sends the program SIGHUP.
    void hangUp();
    // The exit status (128 + signal number when killed), or -1 while it still runs after
    // `seconds`.
    int waitForExit(double seconds);
    pid_t pid() const { return pid_; }

  private:
    void readAvailable(int waitMilliseconds);

    int master_ = -1;
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    std::string output_;
};

}  // namespace trelvo::testing
