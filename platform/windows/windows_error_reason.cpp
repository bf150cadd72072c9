#include "platform/windows/windows_error_reason.h"

#include <windows.h>

#include "platform/windows/system_error_text.h"
#include "platform/windows/windows_reason_texts.h"

namespace trelvo {

namespace {

// The system's German text of `errorCode`, or empty where it has none that can be shown. A
// system without German texts answers the German question with an error; one that answered
// with its English text instead is caught by asking for that too. A text with an insert (%1)
// would show the placeholder, since the program has nothing to put there.
std::string germanSystemText(unsigned long errorCode, const SystemErrorTexts& systemTexts) {
    const std::string german = systemTexts(errorCode, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    if (german.empty() || german.find('%') != std::string::npos) {
        return {};
    }
    const std::string english =
        systemTexts(errorCode, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    return german == english ? std::string() : german;
}

}  // namespace

std::string germanWin32ErrorReason(unsigned long errorCode) {
    return germanWin32ErrorReason(errorCode, systemErrorText);
}

std::string germanWin32ErrorReason(unsigned long errorCode, const SystemErrorTexts& systemTexts) {
    const Win32ReasonText* own = win32ReasonText(errorCode);
    if (own != nullptr && own->precedence == ReasonPrecedence::Program) {
        return own->text;
    }
    const std::string system = germanSystemText(errorCode, systemTexts);
    if (own != nullptr) {
        return system.empty() ? own->text : system;
    }
    const std::string number = "Fehler " + std::to_string(errorCode);
    return system.empty() ? number : number + " (" + system + ")";
}

}  // namespace trelvo
