#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trelvo {

// Runs the executable at `path` with `arguments` (the first is the name the program sees as
// its own) and this process's environment, without a shell, and waits for it. It reads standard
// input from /dev/null; its standard error is discarded. Returns what it wrote to standard
// output when it ended with status 0; nothing when it could not be started, failed, wrote more
// than 64 KiB, or did not end within `limitSeconds` (it is then killed): a question asked of a
// helper program must never keep the window waiting.
std::optional<std::string> outputOf(const std::string& path,
                                    const std::vector<std::string>& arguments,
                                    int limitSeconds = 10);

}  // namespace trelvo
