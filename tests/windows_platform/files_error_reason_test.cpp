#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/windows_error_reason.h"
#include "platform/windows/windows_reason_texts.h"
#include "tests/support/english_words.h"

namespace trelvo {
namespace {

using Words = std::vector<std::string>;

constexpr unsigned short kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

// A system that has German texts of its own (Wine's), and one that has none, as an English
// Windows without the German language pack.
SystemErrorTexts noSystemTexts() {
    return [](unsigned long, unsigned short) { return std::string(); };
}

// Every error of the file calls, with the system's text as this system gives it and with none:
// a German text each time, and one that is not the number alone.
TEST(Win32ErrorReason, EveryErrorOfTheFileCallsHasAGermanText) {
    // What the calls give beyond the common errors: a lock another program holds (LockFileEx),
    // the end of a pipe (ReadFile), a mapped file (WriteFile, SetFileInformationByHandle), a
    // half-done ReplaceFileW, a folder in the way (MoveFileExW), a file being deleted
    // (DeleteFileW), a handle the system no longer knows (GetFileInformationByHandle), a damaged
    // file system.
    for (const unsigned long code :
         {ERROR_LOCK_VIOLATION, ERROR_HANDLE_EOF, ERROR_OPERATION_ABORTED, ERROR_USER_MAPPED_FILE,
          ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, ERROR_DIR_NOT_EMPTY, ERROR_DELETE_PENDING,
          ERROR_INVALID_HANDLE, ERROR_NOT_SAME_DEVICE, ERROR_FILE_CORRUPT}) {
        EXPECT_NE(win32ReasonText(code), nullptr) << code;
    }
    for (const Win32ReasonText& entry : win32ReasonTexts()) {
        const std::string reason = germanWin32ErrorReason(entry.errorCode);
        EXPECT_EQ(testing::englishWordsIn(reason), Words{}) << entry.errorCode << ": " << reason;
        EXPECT_NE(reason.rfind("Fehler " + std::to_string(entry.errorCode), 0), 0u) << reason;
        EXPECT_EQ(testing::englishWordsIn(entry.text), Words{}) << entry.errorCode;
        EXPECT_EQ(germanWin32ErrorReason(entry.errorCode, noSystemTexts()), entry.text);
    }
}

TEST(Win32ErrorReason, TheSystemsTextIsShownOnlyWhereItIsGerman) {
    struct Case {
        const char* name;
        unsigned long code;
        std::string german;
        std::string english;
        std::string reason;
    };
    const Case cases[] = {
        {"German text of a rarer error", ERROR_HANDLE_EOF, "Ende der Datei", "End of file",
         "Ende der Datei"},
        {"no German text", ERROR_HANDLE_EOF, "", "End of file", "Das Ende der Datei ist erreicht"},
        {"English for German", ERROR_HANDLE_EOF, "End of file", "End of file",
         "Das Ende der Datei ist erreicht"},
        {"German text with an insert", ERROR_HANDLE_EOF, "Ende der Datei %1", "End of file %1",
         "Das Ende der Datei ist erreicht"},
        {"a common error in the program's words", ERROR_SHARING_VIOLATION, "Freigabeverletzung",
         "Sharing violation", "Die Datei wird von einem anderen Programm verwendet"},
        {"an error outside the list", ERROR_INVALID_EA_NAME, "Ungültiger Name",
         "Invalid extended attribute name", "Fehler 254 (Ungültiger Name)"},
        {"an error outside the list, only in English", ERROR_INVALID_EA_NAME, "",
         "Invalid extended attribute name", "Fehler 254"},
        {"an error outside the list, English for German", ERROR_INVALID_EA_NAME,
         "Invalid extended attribute name", "Invalid extended attribute name", "Fehler 254"},
    };
    for (const Case& c : cases) {
        const SystemErrorTexts system = [&c](unsigned long code, unsigned short language) {
            EXPECT_EQ(code, c.code);
            return language == kGerman ? c.german : c.english;
        };
        EXPECT_EQ(germanWin32ErrorReason(c.code, system), c.reason) << c.name;
    }
}

}  // namespace
}  // namespace trelvo
