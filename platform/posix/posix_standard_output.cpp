#include "platform/posix/posix_standard_output.h"

#include <cerrno>

#include "platform/posix/fd_io.h"
#include "platform/posix/posix_error_reason.h"

namespace trelvo {

std::optional<std::string> PosixStandardOutput::writeWhole(std::string_view text) {
    int error = writeAll(output_, text.data(), text.size());
    // After a close that fails with EINTR the descriptor is gone all the same on Linux, so it is
    // not tried again; the data went to the system with the write, and the reason is reported.
    if (error == 0 && ::close(output_) != 0) {
        error = errno;
    }
    if (error == 0) {
        return std::nullopt;
    }
    return germanErrorReason(error);
}

void PosixStandardOutput::writeToStandardError(std::string_view text) {
    writeAll(error_, text.data(), text.size());
}

}  // namespace trelvo
