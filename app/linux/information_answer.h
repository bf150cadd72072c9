#pragma once

#include "platform/interfaces/program_info.h"
#include "startup/information_request.h"

namespace trelvo {

// Writes the answer to `request` to standard output and closes it, so that a failed write is
// seen here and not lost at the exit. Returns the exit status: 0, or 1 when the answer could
// not be written, which is said on standard error with the reason.
int answerOnStandardOutput(InformationRequest request, const ProgramInfo& program);

}  // namespace trelvo
