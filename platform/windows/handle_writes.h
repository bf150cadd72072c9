#pragma once

#include <windows.h>

#include <string_view>

namespace trelvo {

// Whether a standard handle refers to anything: a process that was given none has nullptr or
// INVALID_HANDLE_VALUE in its place.
bool isUsableHandle(HANDLE handle);

// Whether `handle` is a console, which takes its text as UTF-16.
bool isConsoleHandle(HANDLE handle);

// Writes all of `text` to `handle`: to a console (`console`, as isConsoleHandle tells) as
// UTF-16, to a file or a pipe as the UTF-8 bytes it is. Each call's count is checked: a call
// that succeeds but takes nothing would be tried for ever, and is told as a write fault. False,
// with the reason in GetLastError(), when a write failed.
bool writeAll(HANDLE handle, std::string_view text, bool console);

}  // namespace trelvo
