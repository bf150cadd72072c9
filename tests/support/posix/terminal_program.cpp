/*
 * Runs a program on a pseudo-terminal whose master side the test holds, and plays the user in
 * front of it. The child makes the other side its controlling terminal and its standard streams,
 * then executes the command. Output reaches output_ only through readAvailable, which
 * waitForOutput and waitForExit call while they wait, so output() does not grow between such
 * calls. exitStatus_ stays -1 until the child has been reaped.
 */
#include "tests/support/posix/terminal_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "tests/support/posix/emulated_command.h"

namespace trelvo::testing {
namespace {

[[noreturn]] void execOnTerminal(const std::string& terminal,
                                 const std::vector<std::string>& command) {
    // A session of its own, whose controlling terminal is the new one.
    if (setsid() < 0) {
        _exit(126);
    }
    const int slave = open(terminal.c_str(), O_RDWR);
    // TIOCSCTTY works only for a session leader that has no controlling terminal yet, hence setsid
    // before it.
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) < 0 || dup2(slave, 0) < 0 || dup2(slave, 1) < 0 ||
        dup2(slave, 2) < 0) {
        _exit(126);
    }
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

}  // namespace

TerminalProgram::TerminalProgram(const std::string& program,
                                 const std::vector<std::string>& arguments) {
    // O_NOCTTY keeps the terminal from becoming the test's own. O_CLOEXEC closes the child's copy
    // of the master at exec: left open, it would keep the terminal alive after hangUp.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    const std::string terminal = ptsname(master_);
    const std::vector<std::string> command = emulatedCommand(program, arguments);
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        execOnTerminal(terminal, command);
    }
}

TerminalProgram::~TerminalProgram() {
    if (exitStatus_ < 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

void TerminalProgram::readAvailable(int waitMilliseconds) {
    // After hangUp there is nothing to read; the pause keeps waitForExit from spinning.
    if (master_ < 0) {
        const timespec pause{0, waitMilliseconds * 1'000'000L};
        nanosleep(&pause, nullptr);
        return;
    }
    pollfd readable{master_, POLLIN, 0};
    // A hang-up reported without POLLIN leaves nothing to read either.
    if (poll(&readable, 1, waitMilliseconds) != 1 || (readable.revents & POLLIN) == 0) {
        return;
    }
    char bytes[4096];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count > 0) {
        output_.append(bytes, static_cast<std::size_t>(count));
    }
}

bool TerminalProgram::waitForOutput(const std::string& text, double seconds) {
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    for (;;) {
        readAvailable(seconds > 0 ? 20 : 0);
        // The search covers everything since the start, so text that arrived earlier counts, and
        // so does text split over two reads. With 0 seconds there is one read without waiting.
        if (output_.find(text) != std::string::npos) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= limit) {
            return false;
        }
    }
}

// Keys are raw bytes: "\x03" is Ctrl+C, which the terminal turns into SIGINT unless the program
// has changed its mode. After hangUp this throws.
void TerminalProgram::type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        throw std::runtime_error("cannot type on the terminal");
    }
}

void TerminalProgram::hangUp() {
    close(master_);
    // Tells readAvailable and the destructor that the descriptor is gone; its number may soon
    // belong to another file.
    master_ = -1;
}

int TerminalProgram::waitForExit(double seconds) {
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (exitStatus_ < 0) {
        int status = 0;
        // Looked at before the limit, so that even 0 seconds notice a program that has ended. Its
        // last output may still wait in the terminal, for waitForOutput to read.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A program that SIGHUP (1) ends gives 129.
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= limit) {
            break;
        }
        // What the program writes meanwhile is kept, so that a full terminal never stops it.
        readAvailable(10);
    }
    return exitStatus_;
}

}  // namespace trelvo::testing
