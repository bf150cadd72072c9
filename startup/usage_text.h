#pragma once

#include <string>

#include "platform/interfaces/program_info.h"
#include "startup/information_request.h"

namespace trelvo {

// Where the command line is typed: a POSIX shell (Linux), or Windows, where the program splits
// its command line itself.
enum class UsageShell { Posix, Windows };

// What "--help" answers, on a terminal and in the Windows box alike: the switches, the control
// sequences, the exit statuses and where the program files are, with the quoting advice and the
// example of `shell`. Lines are joined by "\n"; the last one has no line break of its own, so
// that a terminal adds one and a box none.
std::string usageText(UsageShell shell);

// What "--version" answers: "trelvo 2.0.3", the version the "Info" box shows.
std::string versionText(const ProgramInfo& program);

// The answer to a request, and the title of the box that shows it where there is no terminal.
std::string informationText(InformationRequest request, const ProgramInfo& program,
                            UsageShell shell);
std::string informationTitle(InformationRequest request);

}  // namespace trelvo
