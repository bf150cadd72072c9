#pragma once

#include <string_view>

#include "platform/interfaces/program_info.h"
#include "platform/interfaces/standard_output.h"
#include "startup/information_request.h"
#include "startup/usage_text.h"

namespace trelvo {

// Prints `text` and a line end on standard output: what a switch answers instead of a run.
// Returns the exit status: 0, or 1 when the text could not be written, which is said on
// standard error as "trelvo: Fehler beim Schreiben `what` in die Standardausgabe: " and the
// reason, `what` naming the text ("der Hilfe").
int printAnswer(StandardOutput& output, std::string_view text, std::string_view what);

// The answer to "--help" or "--version", printed as printAnswer() prints.
int printInformation(InformationRequest request, const ProgramInfo& program, UsageShell shell,
                     StandardOutput& output);

}  // namespace trelvo
