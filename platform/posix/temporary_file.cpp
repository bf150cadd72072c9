#include "platform/posix/temporary_file.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/posix/file_error_messages.h"

namespace trelvo {

namespace {

// Far more than any folder holds by accident; beyond it something is filling the folder on
// purpose and giving up is better than trying for ever.
constexpr int kMaxAttempts = 10000;

std::string candidateName(const std::string& stem, int attempt) {
    return attempt == 0 ? stem + ".tmp" : stem + "." + std::to_string(attempt) + ".tmp";
}

}  // namespace

TemporaryFile createTemporaryFile(const std::string& stem, FileOperation operation,
                                  const std::string& reportedName) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string name = candidateName(stem, attempt);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            return TemporaryFile{UniqueFd(fd), std::move(name)};
        }
        // O_EXCL also fails with EEXIST on a link, a dangling one included.
        if (errno != EEXIST) {
            throw fileError(operation, reportedName.empty() ? name : reportedName, errno);
        }
    }
    throw fileError(operation, reportedName.empty() ? candidateName(stem, 0) : reportedName,
                    EEXIST);
}

}  // namespace trelvo
