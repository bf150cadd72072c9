#pragma once

#include <string>

namespace trelvo {

// The reason of a failed Win32 call (GetLastError()) as a short German text without a final
// full stop, e.g. "Kein Speicherplatz auf dem Datenträger". The errors a user meets with files
// have a text of their own; any other reads "Fehler N" with the system's own description in
// brackets when it has one, so that no failure is ever reported without its number.
std::string germanWin32ErrorReason(unsigned long errorCode);

}  // namespace trelvo
