// POSIX, with Linux's close_range as a shortcut where the system has it; elsewhere every open
// descriptor is marked close-on-exec one by one.
#include "platform/posix/detached_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <time.h>

#include <cerrno>
#include <cstddef>

#include "platform/posix/fd_io.h"
#include "platform/posix/unique_fd.h"

namespace trelvo {
namespace {

// Everything the forked processes need, prepared before the fork: after it, a child of a
// process with several threads may only make async-signal-safe calls, so it must not allocate.
struct ExecPlan {
    const char* path;
    std::vector<char*> argv;
    int descriptorLimit;
};

ExecPlan planFor(const std::string& path, const std::vector<std::string>& arguments) {
    // Where the limit is unknown or unlimited, the system's own ceiling on descriptors serves.
    ExecPlan plan{path.c_str(), {}, 1 << 20};
    for (const std::string& argument : arguments) {
        plan.argv.push_back(const_cast<char*>(argument.c_str()));
    }
    plan.argv.push_back(nullptr);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 &&
        limit.rlim_cur < static_cast<rlim_t>(plan.descriptorLimit)) {
        plan.descriptorLimit = static_cast<int>(limit.rlim_cur);
    }
    return plan;
}

// What the forked processes tell the caller: a step that failed before the program ran, or the
// exit status of a watched program that ended. The first report is the one that counts.
enum class ReportKind : int { FailedStep, ProgramEnded };

struct Report {
    ReportKind kind;
    int value;
};

// Until exec() the caller's signal handlers are still in place, so an interrupted write is
// repeated; a pipe whose reader waits takes these few bytes in one piece.
void sendReport(int reportFd, Report report) {
    while (::write(reportFd, &report, sizeof report) < 0 && errno == EINTR) {
    }
}

// Sends the error number to the waiting caller and ends the forked process.
[[noreturn]] void reportAndExit(int reportFd, int error) {
    sendReport(reportFd, {ReportKind::FailedStep, error});
    ::_exit(127);
}

int readStandardInputFromNull() {
    const int null = ::open("/dev/null", O_RDONLY);
    if (null < 0) {
        return errno;
    }
    // With standard input closed, open() has already filled its place.
    if (null != STDIN_FILENO) {
        if (::dup2(null, STDIN_FILENO) < 0) {
            return errno;
        }
        ::close(null);
    }
    return 0;
}

// Descriptors that this process opened without O_CLOEXEC (its own, or a library's) are no
// business of the started program.
void closeOtherDescriptorsOnExec(int descriptorLimit) {
#if defined(__linux__) && defined(CLOSE_RANGE_CLOEXEC)
    if (::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
#endif
    for (int fd = STDERR_FILENO + 1; fd < descriptorLimit; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0) {
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
        }
    }
}

// A started program begins with no signal blocked, and with the usual end on a broken pipe or a
// file too large even though this program ignores SIGPIPE and SIGXFSZ to report failed writes
// itself.
void resetSignals() {
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &usual, nullptr);
    ::sigaction(SIGXFSZ, &usual, nullptr);
}

[[noreturn]] void becomeProgram(const ExecPlan& plan, int reportFd) {
    if (const int error = readStandardInputFromNull(); error != 0) {
        reportAndExit(reportFd, error);
    }
    closeOtherDescriptorsOnExec(plan.descriptorLimit);
    resetSignals();
    ::execv(plan.path, plan.argv.data());
    reportAndExit(reportFd, errno);
}

long elapsedMilliseconds(const timespec& since) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000L + (now.tv_nsec - since.tv_nsec) / 1000000L;
}

// Waits at most `waitMilliseconds` for the program to end, asking every 10 ms: a blocking wait
// could not be cut short without a signal handler of its own. True with `status` filled when
// it ended.
bool programEnded(pid_t program, int waitMilliseconds, int& status) {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        const pid_t waited = ::waitpid(program, &status, WNOHANG);
        if (waited == program) {
            return true;
        }
        if (waited < 0 && errno != EINTR) {
            return false;
        }
        if (elapsedMilliseconds(start) >= waitMilliseconds) {
            return false;
        }
        ::poll(nullptr, 0, 10);
    }
}

// The forked process starts the program and ends. With `waitMilliseconds`, it first stays to
// watch the program for that long: a program that ends within that time with a status other
// than 0 has that status reported; one still running is left to the system, which reaps it once
// it ends, as a detached one is.
[[noreturn]] void forkProgramAndExit(const ExecPlan& plan, int reportFd, int waitMilliseconds) {
    if (waitMilliseconds > 0) {
        // A caller that lets the system reap its children would leave nothing here to wait for.
        struct sigaction usual {};
        usual.sa_handler = SIG_DFL;
        ::sigaction(SIGCHLD, &usual, nullptr);
    }
    const pid_t program = ::fork();
    if (program < 0) {
        reportAndExit(reportFd, errno);
    }
    if (program == 0) {
        becomeProgram(plan, reportFd);
    }
    int status = 0;
    if (waitMilliseconds > 0 && programEnded(program, waitMilliseconds, status) &&
        WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        sendReport(reportFd, {ReportKind::ProgramEnded, WEXITSTATUS(status)});
    }
    ::_exit(0);
}

// The report pipe must not sit on a standard descriptor, or setting up standard input would
// replace it and the failure report would be lost.
int moveAboveStandardDescriptors(UniqueFd& fd) {
    if (fd.get() > STDERR_FILENO) {
        return 0;
    }
    const int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (moved < 0) {
        return errno;
    }
    fd = UniqueFd(moved);
    return 0;
}

// Reads the first report of the forked processes. The pipe closes without one once the
// program's exec() has succeeded and the last other writer has ended: then nothing went wrong.
Report readReport(int reportFd) {
    Report report{ReportKind::FailedStep, 0};
    char* const bytes = reinterpret_cast<char*>(&report);
    std::size_t received = 0;
    while (received < sizeof report) {
        const ssize_t count = readRetrying(reportFd, bytes + received, sizeof report - received);
        if (count < 0) {
            return {ReportKind::FailedStep, errno};
        }
        if (count == 0) {
            return {ReportKind::FailedStep, received == 0 ? 0 : EIO};
        }
        received += static_cast<std::size_t>(count);
    }
    return report;
}

// Waits for the short-lived child. A child that ended otherwise than by its own _exit(0) may
// have died before it started the program, so its end counts as a failure unless it reported
// one already. Where this process lets the system reap its children (SIGCHLD ignored), its
// status cannot be known and the report alone decides.
int reapChild(pid_t child) {
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        return errno == ECHILD ? 0 : errno;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : ECHILD;
}

// Starts the program through a short-lived child, which forks it and then either ends at once
// (`waitMilliseconds` 0) or first watches it for that long.
WatchedStart startThroughChild(const std::string& path, const std::vector<std::string>& arguments,
                               int waitMilliseconds) {
    const ExecPlan plan = planFor(path, arguments);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return {errno, 0};
    }
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);
    if (const int error = moveAboveStandardDescriptors(writeEnd); error != 0) {
        return {error, 0};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return {errno, 0};
    }
    if (child == 0) {
        forkProgramAndExit(plan, writeEnd.get(), waitMilliseconds);
    }
    writeEnd.reset();
    const Report report = readReport(readEnd.get());
    const int childEnd = reapChild(child);
    if (report.kind == ReportKind::ProgramEnded) {
        return {0, report.value};
    }
    return {report.value != 0 ? report.value : childEnd, 0};
}

}  // namespace

int startDetached(const std::string& path, const std::vector<std::string>& arguments) {
    return startThroughChild(path, arguments, 0).error;
}

WatchedStart startWatched(const std::string& path, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds wait) {
    return startThroughChild(path, arguments,
                             wait.count() > 0 ? static_cast<int>(wait.count()) : 1);
}

}  // namespace trelvo
