/*
 * Starts a child process whose output streams go to files in a temporary folder, waits for it and
 * returns its exit status and both texts. Files, unlike pipes, let the child write any amount
 * before the parent reads.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/temp_folder.h"

namespace trelvo::testing {
namespace {

// Leaves only through execv or _exit, so the child never returns into runProgram, where the
// destructor of streams would delete the parent's folder. Exit status 126 means the streams could
// not be set up, 127 that the program could not be started.
[[noreturn]] void execChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& outPath, const std::string& errPath) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
        _exit(126);
    }
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    TempFolder streams;
    const std::string outPath = streams.file("out");
    const std::string errPath = streams.file("err");
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        execChild(program, arguments, outPath, errPath);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    ProgramRun run;
    // A child killed by signal 9 gives 137.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.standardOutput = readFile(outPath);
    run.standardError = readFile(errPath);
    return run;
}

}  // namespace trelvo::testing
