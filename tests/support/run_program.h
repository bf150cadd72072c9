#pragma once

#include <string>
#include <vector>

namespace trelvo::testing {

struct ProgramRun {
    int exitStatus = -1;  // 128 + signal number when killed
    std::string standardError;
    std::string standardOutput;
};

// Runs a program without a shell and without a display, standard input from /dev/null, and
// waits for it.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace trelvo::testing
