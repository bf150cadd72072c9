/*
 * Writes a text to standard output and turns the result into an exit status; printInformation()
 * picks the text and its German name, and leaves the writing and the failure message to
 * printAnswer().
 */
#include "startup/printed_answer.h"

#include <optional>
#include <string>

#include "startup/exit_status.h"

namespace trelvo {

int printAnswer(StandardOutput& output, std::string_view text, std::string_view what) {
    // The line end goes out in the same call, so one result covers both.
    const std::optional<std::string> failure = output.writeWhole(std::string(text) + "\n");
    if (!failure) {
        return kExitCompleted;
    }
    output.writeToStandardError("trelvo: Fehler beim Schreiben " + std::string(what) +
                                " in die Standardausgabe: " + *failure + "\n");
    return kExitFileFailed;
}

int printInformation(InformationRequest request, const ProgramInfo& program, UsageShell shell,
                     StandardOutput& output) {
    return printAnswer(output, informationText(request, program, shell),
                       request == InformationRequest::Usage ? "der Hilfe" : "der Version");
}

}  // namespace trelvo
