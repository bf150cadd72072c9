#pragma once

#include <span>

namespace trelvo {

// Whose text a reason is when the system has a German text of its own.
enum class ReasonPrecedence {
    // The program's: it names the cause in the words of the rest of the program ("Die Datei wird
    // von einem anderen Programm verwendet" where the system says "sharing violation").
    Program,
    // The system's: the program's text stands in only where the system has no German one.
    System,
};

struct Win32ReasonText {
    unsigned long errorCode;
    ReasonPrecedence precedence;
    const char* text;
};

// A German text for every error that the file calls of the program (CreateFileW, ReadFile,
// WriteFile, FlushFileBuffers, ReplaceFileW, MoveFileExW, DeleteFileW, the file information
// calls, LockFileEx) give on a local disk, a removable medium, a network drive or a pipe.
std::span<const Win32ReasonText> win32ReasonTexts();

// The entry of `errorCode`, or nullptr.
const Win32ReasonText* win32ReasonText(unsigned long errorCode);

}  // namespace trelvo
