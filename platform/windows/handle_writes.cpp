/*
 * Writes a whole text to a handle, in as many calls as the system needs. The caller's flag picks
 * the console or the file route, and both share one loop that advances by what each call reports
 * as written.
 */
#include "platform/windows/handle_writes.h"

#include <string>

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

// Counts in units of the buffer: bytes for a file, UTF-16 units for a console. Of 10 units with 4
// taken, the next call gets `data + 4` and 6. Empty text succeeds without a call.
template <typename Unit, typename Write>
bool writeInParts(const Unit* data, std::size_t size, Write write) {
    std::size_t done = 0;
    while (done < size) {
        DWORD written = 0;
        if (!write(data + done, static_cast<DWORD>(size - done), &written)) {
            return false;
        }
        if (written == 0) {
            // The call itself succeeded, so without this GetLastError() would hold no reason for
            // the failure.
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

bool writeAllToFile(HANDLE file, std::string_view bytes) {
    return writeInParts(bytes.data(), bytes.size(),
                        [file](const char* part, DWORD size, DWORD* written) {
                            return WriteFile(file, part, size, written, nullptr) != 0;
                        });
}

bool writeAllToConsole(HANDLE console, std::string_view text) {
    // Converted whole before any splitting, so a partial write cannot cut a UTF-8 sequence.
    const std::wstring wide = widen(std::string(text));
    return writeInParts(wide.data(), wide.size(),
                        [console](const wchar_t* part, DWORD size, DWORD* written) {
                            return WriteConsoleW(console, part, size, written, nullptr) != 0;
                        });
}

}  // namespace

bool isUsableHandle(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool isConsoleHandle(HANDLE handle) {
    DWORD mode = 0;
    return isUsableHandle(handle) && GetConsoleMode(handle, &mode) != 0;
}

bool writeAll(HANDLE handle, std::string_view text, bool console) {
    return console ? writeAllToConsole(handle, text) : writeAllToFile(handle, text);
}

}  // namespace trelvo
