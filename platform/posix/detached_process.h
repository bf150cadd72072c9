#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace trelvo {

// Starts the executable at `path` with `arguments` (the first is the name the program sees as
// its own) and this process's environment, and does not wait for it to end. No shell takes
// part. The program reads standard input from /dev/null, writes to this process's standard
// output and error, and receives none of this process's other descriptors.
//
// The program is started by a short-lived child that forks it and ends at once; the child is
// reaped here, and the program, left without a parent, is reaped by the system, so no zombie
// remains. Returns 0 once the program's exec() has succeeded, otherwise the error number of the
// step that failed (ENOENT, EACCES, ENOEXEC, ...). An executable without a "#!" line is not
// handed to a shell: it fails with ENOEXEC.
int startDetached(const std::string& path, const std::vector<std::string>& arguments);

// What a watched start came to: `error` as startDetached gives it, and the program's own exit
// status when it ended within the wait with one other than 0 (else 0).
struct WatchedStart {
    int error = 0;
    int exitStatus = 0;

    bool operator==(const WatchedStart&) const = default;
};

// Starts a program as startDetached does, for a program that hands its work to another and
// ends (a desktop's opener hands a file to an application): the caller waits until the program
// ends, but no longer than `wait`, to learn its exit status. A program still running then is
// left to run and, like a detached one, reaped by the system; no zombie remains either way.
WatchedStart startWatched(const std::string& path, const std::vector<std::string>& arguments,
                          std::chrono::milliseconds wait);

}  // namespace trelvo
