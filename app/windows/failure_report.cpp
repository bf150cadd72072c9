#include "app/windows/failure_report.h"

#include <windows.h>

#include <cstring>

#include "core/run_messages.h"
#include "platform/windows/standard_error.h"
#include "platform/windows/window_station.h"

namespace trelvo {
namespace {

constexpr std::size_t kRoom = 2048;

// `text` followed by `more`, cut at the room there is.
void append(char (&text)[kRoom], const char* more) {
    std::strncat(text, more, kRoom - 1 - std::strlen(text));
}

void showInBox(const char* text) {
    wchar_t wide[kRoom];
    if (MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, static_cast<int>(kRoom)) == 0) {
        return;  // cut inside a character: nothing better can be shown now
    }
    MessageBoxW(nullptr, wide, L"Fehler", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// Nobody could be told of a failed write; it is given up.
void writeToStandardError(const char* text) {
    HANDLE errors = standardErrorHandle();
    DWORD written = 0;
    if (errors != nullptr) {
        WriteFile(errors, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    }
}

}  // namespace

void tellEscapedFailure(const EscapedFailure& failure) noexcept {
    char text[kRoom] = "";
    append(text, failure.outOfMemory ? kProgramOutOfMemory : kUnexpectedFailure);
    append(text, failure.what);
    if (windowStationIsVisible()) {
        showInBox(text);
        return;
    }
    writeToStandardError("trelvo: ");
    writeToStandardError(text);
    writeToStandardError("\r\n");
}

}  // namespace trelvo
