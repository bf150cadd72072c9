#pragma once

#include <string>

namespace trelvo {

// Texts inside the program are UTF-8; Win32 takes and gives UTF-16. These two are the one place
// where the two meet, so that every wide call converts the same way.
//
// Windows file names are sequences of 16-bit units that need not be valid UTF-16: an unpaired
// surrogate is a legal name. narrow() keeps such a unit as the three bytes UTF-8 would give it,
// and widen() turns those bytes back, so a name read from the system reaches the system again
// unchanged. Bytes that are no UTF-8 at all become U+FFFD.
std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);

}  // namespace trelvo
