#pragma once

#include <string>

namespace trelvo {

// The reason of a failed system call as a short German text without a final full stop, e.g.
// "Kein Speicherplatz auf dem Gerät". The common error numbers have a text of their own; any
// other reads "Systemfehler N (…)" with the C library's description, so that no failure is
// ever reported without its number.
std::string germanErrorReason(int errorNumber);

}  // namespace trelvo
