#include "app/windows/information_answer.h"

#include <windows.h>

#include <string>

#include "platform/windows/standard_error.h"
#include "platform/windows/windows_dialogs.h"
#include "platform/windows/windows_error_reason.h"
#include "startup/exit_status.h"
#include "startup/usage_text.h"

namespace trelvo {
namespace {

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
        return kExitFileFailed;
    }
    HandleStream stream(output);
    stream << informationText(request, program, UsageShell::Windows) << "\n" << std::flush;
    if (stream) {
        return kExitCompleted;
    }
    // Nothing has called the system since the write that failed.
    reportNotWritten(request, germanWin32ErrorReason(GetLastError()));
    return kExitFileFailed;
}

}  // namespace

int answerInformationRequest(InformationRequest request, const ProgramInfo& program,
                             bool desktopVisible) {
    if (!desktopVisible) {
        return writeToStandardOutput(request, program);
    }
    // No window of the program exists: the box has no owner and comes to the front by itself.
    WindowsDialogs dialogs;
    dialogs.message(informationText(request, program, UsageShell::Windows),
                    informationTitle(request), Icon::Information, Buttons::Ok);
    return kExitCompleted;
}

}  // namespace trelvo
