#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace trelvo::testing {

// The user nobody (and its group), as Debian numbers it.
inline constexpr uid_t kNobody = 65534;

// A child's verdict: its exit status and what it wrote to the pipe.
struct ChildRun {
    int status = -1;  // 0 done, 1 FileError, 3 could not become nobody, 128 + signal when killed
    std::string message;
};

// Runs `job` in a child process, as user nobody when `asNobody` (member of `groups` besides
// its own), ended by SIGALRM when it waits too long. A FileError that `job` throws is its
// message with status 1.
ChildRun inChild(bool asNobody, const std::function<void()>& job,
                 const std::vector<gid_t>& groups = {});

}  // namespace trelvo::testing
