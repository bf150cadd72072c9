#include "app/windows/information_answer.h"

#include <windows.h>

#include <string>

#include "platform/windows/standard_error.h"
#include "platform/windows/win32_error_reason.h"
#include "platform/windows/windows_dialogs.h"
#include "startup/usage_text.h"

namespace trelvo {
namespace {

// The status of a file that could not be written, as in a run.
constexpr int kWriteFailedStatus = 1;

void reportNotWritten(InformationRequest request, const std::string& reason) {
    HandleStream(standardErrorHandle())
        << "trelvo: Fehler beim Schreiben "
        << (request == InformationRequest::Usage ? "der Hilfe" : "der Version")
        << " in die Standardausgabe: " << reason << "\n";
}

int writeToStandardOutput(InformationRequest request, const ProgramInfo& program) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        reportNotWritten(request, "Das Programm hat keine Standardausgabe");
        return kWriteFailedStatus;
    }
    HandleStream stream(output);
    stream << informationText(request, program) << "\n" << std::flush;
    if (stream) {
        return 0;
    }
    // Nothing has called the system since the write that failed.
    reportNotWritten(request, germanWin32ErrorReason(GetLastError()));
    return kWriteFailedStatus;
}

}  // namespace

int answerInformationRequest(InformationRequest request, const ProgramInfo& program,
                             bool desktopVisible) {
    if (!desktopVisible) {
        return writeToStandardOutput(request, program);
    }
    // No window of the program exists: the box has no owner and comes to the front by itself.
    WindowsDialogs dialogs;
    dialogs.message(informationText(request, program), informationTitle(request), Icon::Information,
                    Buttons::Ok);
    return 0;
}

}  // namespace trelvo
