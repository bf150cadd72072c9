#pragma once

#include <string>

namespace trelvo {

// The reason of a failed system call as a short German text without a final full stop, e.g.
// "Kein Speicherplatz auf dem Gerät". Every error number the C library names has a text of its
// own; a number without a name reads "Unbekannter Systemfehler N", so that no failure is ever
// reported without a reason. The C library's own description is never used: it is English.
std::string germanErrorReason(int errorNumber);

}  // namespace trelvo
