/*
 * Starts a helper program with its standard output on a pipe and collects what it writes, up to a
 * size limit and a deadline. SpawnSetup prepares the child's descriptors and signals, readAll
 * drains the pipe, and waitFor reaps the child. The order matters: the parent drops its own write
 * end before reading, since otherwise end of file would never come, and it kills a child whose
 * output was cut short before waiting for it.
 */
#include "platform/posix/program_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>

#include "platform/posix/unique_fd.h"

extern char** environ;

namespace trelvo {
namespace {

constexpr std::size_t kOutputLimit = std::size_t{64} * 1024;

// The spawned program gets standard input and error from /dev/null and standard output into
// the pipe, with no signal blocked and the usual end on a broken pipe, which this program
// ignores for itself.
class SpawnSetup {
  public:
    explicit SpawnSetup(int outputFd) {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions_, outputFd, STDOUT_FILENO);
        ::posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        ::posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        // Ignored signals stay ignored across an exec, unlike handled ones, so these two have to
        // be reset explicitly.
        sigset_t usual;
        sigemptyset(&usual);
        sigaddset(&usual, SIGPIPE);
        sigaddset(&usual, SIGXFSZ);
        ::posix_spawnattr_setsigdefault(&attributes_, &usual);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Reads until the program closes its output; false when it writes too much or takes too long.
bool readAll(int fd, std::string& output, std::chrono::steady_clock::time_point deadline) {
    char buffer[4096];
    for (;;) {
        // Computed anew in each round, so neither interruptions nor output that trickles in extend
        // the deadline. The cast truncates: with 0.9 ms left the count is 0 and reading stops.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false;
        }
        // A closed write end also wakes poll(), and read() then returns 0, which is the successful
        // end.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count == 0;
        }
        output.append(buffer, static_cast<std::size_t>(count));
        // Checked after appending, so exactly 65536 bytes pass and the string can reach 69632
        // before it is refused.
        if (output.size() > kOutputLimit) {
            return false;
        }
    }
}

// Returns the raw wait status, to be taken apart with the W... macros, or -1 when waiting failed.
int waitFor(pid_t child) {
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == child ? status : -1;
}

}  // namespace

std::optional<std::string> outputOf(const std::string& path,
                                    const std::vector<std::string>& arguments, int limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int ends[2];
    // Close-on-exec keeps both original ends out of the child; the copy that dup2 makes as its
    // standard output does not inherit the flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow from `arguments`, which outlives the spawn call; the list must end with
    // a null pointer.
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t child = -1;
    {
        const SpawnSetup setup(writeEnd.get());
        if (::posix_spawn(&child, path.c_str(), setup.actions(), setup.attributes(), argv.data(),
                          environ) != 0) {
            return std::nullopt;
        }
    }
    // Only the program holds the write end now, so the pipe closes when it ends.
    writeEnd.reset();
    std::string output;
    const bool complete = readAll(readEnd.get(), output, deadline);
    if (!complete) {
        ::kill(child, SIGKILL);
    }
    // Also reached after a kill, so that no zombie remains.
    const int status = waitFor(child);
    if (!complete || status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace trelvo
