/*
 * Prints the requested information through an output object that lives for this call, choosing the
 * POSIX shell's usage form.
 */
#include "app/linux/information_answer.h"

#include "platform/posix/posix_standard_output.h"
#include "startup/printed_answer.h"

namespace trelvo {

int answerOnStandardOutput(InformationRequest request, const ProgramInfo& program) {
    PosixStandardOutput output;
    return printInformation(request, program, UsageShell::Posix, output);
}

}  // namespace trelvo
