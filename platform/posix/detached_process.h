#pragma once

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

}  // namespace trelvo
