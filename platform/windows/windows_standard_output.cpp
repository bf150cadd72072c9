#include "platform/windows/windows_standard_output.h"

#include <string>

#include "platform/windows/standard_error.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error_reason.h"

namespace trelvo {
namespace {

bool isValid(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Each call's count is checked: a call that succeeds but takes nothing would be tried for ever,
// and is told as a write fault.
bool writeToConsole(HANDLE console, const std::string& text) {
    const std::wstring wide = widen(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                           &written, nullptr)) {
            return false;
        }
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

bool writeToFile(HANDLE file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                       nullptr)) {
            return false;
        }
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

WindowsStandardOutput::WindowsStandardOutput()
    : WindowsStandardOutput(GetStdHandle(STD_OUTPUT_HANDLE), standardErrorHandle()) {}

std::optional<std::string> WindowsStandardOutput::writeWhole(std::string_view text) {
    if (!isValid(output_)) {
        return "Das Programm hat keine Standardausgabe";
    }
    const bool written = isConsole(output_) ? writeToConsole(output_, std::string(text))
                                            : writeToFile(output_, text);
    if (written) {
        return std::nullopt;
    }
    // Nothing has called the system since the write that failed.
    return germanWin32ErrorReason(GetLastError());
}

void WindowsStandardOutput::writeToStandardError(std::string_view text) {
    HandleStream(error_) << text;
}

}  // namespace trelvo
