#include "app/linux/information_answer.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/seam/failure_on_standard_error.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/posix_error_reason.h"
#include "startup/exit_status.h"
#include "startup/usage_text.h"

namespace trelvo {
namespace {

int closeStandardOutput() {
    // After a close that fails with EINTR the descriptor is gone all the same on Linux, so it is
    // not tried again; the data went to the system with the write, and the reason is reported.
    return ::close(STDOUT_FILENO) == 0 ? 0 : errno;
}

}  // namespace

int answerOnStandardOutput(InformationRequest request, const ProgramInfo& program) {
    const std::string text = informationText(request, program, UsageShell::Posix) + "\n";
    int error = writeAll(STDOUT_FILENO, text.data(), text.size());
    if (error == 0) {
        error = closeStandardOutput();
    }
    if (error == 0) {
        return kExitCompleted;
    }
    const std::string failure =
        std::string("trelvo: Fehler beim Schreiben ") +
        (request == InformationRequest::Usage ? "der Hilfe" : "der Version") +
        " in die Standardausgabe: " + germanErrorReason(error) + "\n";
    writeToStandardError(failure.c_str());
    return kExitFileFailed;
}

}  // namespace trelvo
