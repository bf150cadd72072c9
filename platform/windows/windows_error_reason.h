#pragma once

#include <functional>
#include <string>

namespace trelvo {

// The reason of a failed Win32 call (GetLastError()) as a short German text without a final
// full stop, e.g. "Kein Speicherplatz auf dem Datenträger". Every error of the file calls has a
// German text (win32_reason_texts.h): the common ones the program's own, the rarer ones the
// system's German text where the system has one, else the program's. Any other code reads
// "Fehler N" with the system's German text in brackets when it has one, so that no failure is
// ever reported without its number. The system's text in another language is never shown.
std::string germanWin32ErrorReason(unsigned long errorCode);

// The system's text of an error code in a language (a LANGID), empty when it has none: what
// systemErrorText() asks of the system, or what a test says it has.
using SystemErrorTexts =
    std::function<std::string(unsigned long errorCode, unsigned short language)>;
std::string germanWin32ErrorReason(unsigned long errorCode, const SystemErrorTexts& systemTexts);

}  // namespace trelvo
