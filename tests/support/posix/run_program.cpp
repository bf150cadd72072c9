/*
 * Starts programs for the tests, either waited for or left in the background, and collects their
 * exit status and output. Both ways go through startChild, which forks and sends the child's
 * output to the files "out" and "err" in a temporary folder. Because these are files and not
 * pipes, a program can write much without the test having to read meanwhile. A background
 * program's status is kept once fetched, since a child can be reaped only once.
 */
#include "tests/support/posix/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/posix/emulated_command.h"
#include "tests/support/temp_folder.h"

namespace trelvo::testing {
namespace {

// Runs in the forked child and never returns into the test's code: 126 means that the streams
// could not be set up, 127 that the program could not be started.
[[noreturn]] void execChild(const std::vector<std::string>& command, const std::string& display,
                            const std::string& outPath, const std::string& errPath) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
        _exit(126);
    }
    // With these set, a Qt program could choose Wayland or another platform instead of the X
    // display given here.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    if (display.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", display.c_str(), 1);
    }
    std::vector<char*> argv;
    for (const auto& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

pid_t startChild(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& display, const std::string& folder) {
    // Built before the fork, so that an exception from it reaches the test and does not unwind a
    // copy of it in the child.
    const std::vector<std::string> command = emulatedCommand(program, arguments);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        execChild(command, display, folder + "/out", folder + "/err");
    }
    return child;
}

// Follows the shell's convention: a program killed by SIGKILL (9) gives 137.
int statusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& display) {
    TempFolder streams;
    const pid_t child = startChild(program, arguments, display, streams.path().string());
    int status = 0;
    // A wait that a signal interrupts is started again.
    while (waitpid(child, &status, 0) < 0) {
    }
    ProgramRun run;
    run.exitStatus = statusOf(status);
    run.standardOutput = streams.read("out");
    run.standardError = streams.read("err");
    return run;
}

BackgroundProgram::BackgroundProgram(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& display) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "trelvo-background-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a folder for the program's streams");
    }
    streamsFolder_ = pattern;
    pid_ = startChild(program, arguments, display, streamsFolder_);
}

BackgroundProgram::~BackgroundProgram() {
    // Until the child is reaped its pid cannot pass to another process, so the kill reaches this
    // child or nothing; the wait then leaves no zombie.
    if (exitStatus_ < 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(streamsFolder_, ignored);
}

int BackgroundProgram::waitForExit(double seconds) {
    // Counts pauses of 10 ms: 2 seconds allow up to 201 looks, and 0 seconds still allow one.
    for (int waited = 0; exitStatus_ < 0 && waited <= seconds * 100; ++waited) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = statusOf(status);
            break;
        }
        const timespec tenMilliseconds{0, 10'000'000};
        nanosleep(&tenMilliseconds, nullptr);
    }
    return exitStatus_;
}

std::string BackgroundProgram::standardError() const {
    return readFile(streamsFolder_ + "/err");
}

std::string BackgroundProgram::standardOutput() const {
    return readFile(streamsFolder_ + "/out");
}

bool onPath(const std::string& program) {
    return runProgram("sh", {"-c", "command -v " + program}).exitStatus == 0;
}

}  // namespace trelvo::testing
