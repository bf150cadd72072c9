#include "app/windows/information_answer.h"

#include "platform/windows/windows_dialogs.h"
#include "platform/windows/windows_standard_output.h"
#include "startup/exit_status.h"
#include "startup/printed_answer.h"
#include "startup/usage_text.h"

namespace trelvo {

int answerInformationRequest(InformationRequest request, const ProgramInfo& program,
                             bool desktopVisible) {
    if (!desktopVisible) {
        WindowsStandardOutput output;
        return printInformation(request, program, UsageShell::Windows, output);
    }
    // No window of the program exists: the box has no owner and comes to the front by itself.
    WindowsDialogs dialogs;
    dialogs.message(informationText(request, program, UsageShell::Windows),
                    informationTitle(request), Icon::Information, Buttons::Ok);
    return kExitCompleted;
}

}  // namespace trelvo
