/*
 * Reports an exception that nothing else handled: it tries a message box first and turns to
 * standard error when building the text or showing the box throws.
 */
#include "ui/commands/failure_box.h"

#include <cstdio>
#include <string>

#include "core/run_messages.h"

namespace trelvo {
namespace {

// The pieces go out one by one through fputs, because joining them in a std::string could need
// memory and throw again, which would end the program inside a noexcept function.
void writeToStandardError(const EscapedFailure& failure, const char* outOfMemoryText) noexcept {
    std::fputs("trelvo: ", stderr);
    std::fputs(failure.outOfMemory ? outOfMemoryText : kUnexpectedFailure, stderr);
    std::fputs(failure.what, stderr);
    std::fputs("\n", stderr);
}

}  // namespace

void showEscapedFailure(Dialogs& dialogs, const EscapedFailure& failure,
                        const char* outOfMemoryText) noexcept {
    try {
        const std::string text = failure.outOfMemory
                                     ? std::string(outOfMemoryText)
                                     : std::string(kUnexpectedFailure) + failure.what;
        dialogs.message(text, "Fehler", Icon::Critical, Buttons::Ok);
    } catch (...) {
        writeToStandardError(failure, outOfMemoryText);
    }
}

}  // namespace trelvo
