/*
 * Writes text to two handles fixed at construction; writeWhole gives a German reason on failure
 * and nothing on success, while writeToStandardError reports no result.
 */
#include "platform/windows/windows_standard_output.h"

#include "platform/windows/handle_writes.h"
#include "platform/windows/standard_error.h"
#include "platform/windows/windows_error_reason.h"

namespace trelvo {

// GetStdHandle runs once here, so a later SetStdHandle does not change output_.
WindowsStandardOutput::WindowsStandardOutput()
    : WindowsStandardOutput(GetStdHandle(STD_OUTPUT_HANDLE), standardErrorHandle()) {}

std::optional<std::string> WindowsStandardOutput::writeWhole(std::string_view text) {
    if (!isUsableHandle(output_)) {
        return "Das Programm hat keine Standardausgabe";
    }
    if (writeAll(output_, text, isConsoleHandle(output_))) {
        return std::nullopt;
    }
    // Nothing has called the system since the write that failed.
    return germanWin32ErrorReason(GetLastError());
}

void WindowsStandardOutput::writeToStandardError(std::string_view text) {
    HandleStream(error_) << text;
}

}  // namespace trelvo
