#pragma once

#include <string>

#include "platform/program_info.h"
#include "startup/information_request.h"

namespace trelvo {

// What "--help" answers, on a terminal and in the Windows box alike: the switches, the control
// sequences, the exit statuses and where the program files are. Lines are joined by "\n"; the
// last one has no line break of its own, so that a terminal adds one and a box none.
std::string usageText();

// What "--version" answers: "trelvo 2.0.3", the version the "Info" box shows.
std::string versionText(const ProgramInfo& program);

// The answer to a request, and the title of the box that shows it where there is no terminal.
std::string informationText(InformationRequest request, const ProgramInfo& program);
std::string informationTitle(InformationRequest request);

}  // namespace trelvo
