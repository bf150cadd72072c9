#pragma once

#include "platform/interfaces/program_info.h"
#include "startup/information_request.h"

namespace trelvo {

// trelvo.exe is a desktop program without a console: the answer to "--help", "/?" or
// "--version" is an information box ("Hilfe" for the usage, "trelvo" for the version). Where
// nobody could see a box (a service, a task without a logged-on user) it would wait for ever,
// so the answer goes to standard output there. Returns the exit status: 0, or 1 when the answer
// could not be written, which is said on standard error.
int answerInformationRequest(InformationRequest request, const ProgramInfo& program,
                             bool desktopVisible);

}  // namespace trelvo
