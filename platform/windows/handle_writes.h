#pragma once

#include <windows.h>

#include <string_view>

namespace trelvo {

// Whether a standard handle refers to anything: a process that was given none has nullptr or
// INVALID_HANDLE_VALUE in its place.
bool isUsableHandle(HANDLE handle);

// Whether `handle` is a console, which takes its text as UTF-16.
bool isConsoleHandle(HANDLE handle);

// Writes all of `bytes` to a file or a pipe, or all of the UTF-8 `text` to a console as UTF-16.
// Each call's count is checked: a call that succeeds but takes nothing would be tried for ever,
// and is told as a write fault. False, with the reason in GetLastError(), when a write failed.
bool writeAllToFile(HANDLE file, std::string_view bytes);
bool writeAllToConsole(HANDLE console, std::string_view text);

}  // namespace trelvo
