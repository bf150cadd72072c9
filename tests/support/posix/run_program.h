#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace trelvo::testing {

struct ProgramRun {
    int exitStatus = -1;  // 128 + signal number when killed
    std::string standardError;
    std::string standardOutput;
};

// Runs a program without a shell, standard input from /dev/null, and waits for it. `display`
// is the X display it sees; empty means none at all.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& display = "");

// Whether the shell finds `program` on the PATH: a test that needs a tool the machine lacks is
// skipped, not failed.
bool onPath(const std::string& program);

// A program started in the background; the destructor kills it if it is still running.
class BackgroundProgram {
  public:
    BackgroundProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& display = "");
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // Waits at most `seconds` for the program to end; its exit status, or -1 when it still runs.
    int waitForExit(double seconds);
    std::string standardError() const;
    std::string standardOutput() const;
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    std::string streamsFolder_;
};

}  // namespace trelvo::testing
