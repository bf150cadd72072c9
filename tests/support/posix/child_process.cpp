/*
 * Runs a test's job in a forked child, with another user's rights if asked, and brings back a
 * FileError's text through a pipe and the outcome as the exit status.
 */
#include "tests/support/posix/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/interfaces/file_error.h"

namespace trelvo::testing {

namespace {

// A child that has not ended by then is waiting for something that will never come.
constexpr unsigned kChildSeconds = 20;

// The groups go first and the user id last: once root's user id is gone, the process may no longer
// change its groups.
bool becomeNobody(const std::vector<gid_t>& groups) {
    return ::setgroups(groups.size(), groups.data()) == 0 &&
           ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

}  // namespace

ChildRun inChild(bool asNobody, const std::function<void()>& job,
                 const std::vector<gid_t>& groups) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(kChildSeconds);
        if (asNobody && !becomeNobody(groups)) {
            ::_exit(3);
        }
        int status = 0;
        std::string message;
        try {
            job();
        } catch (const FileError& error) {
            status = 1;
            message = error.what();
        }
        static_cast<void>(::write(pipeEnds[1], message.data(), message.size()));
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char buffer[4096];
    // The read ends only when no write end is open, hence the close above. Waiting for the child
    // first could block both on a message larger than the pipe holds.
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.message.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by SIGALRM (14) gives 142.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace trelvo::testing
