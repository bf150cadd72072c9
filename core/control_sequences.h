#pragma once

#include <string>
#include <string_view>

namespace trelvo {

// Turns the four control sequences "<!wCR!>" (CR LF), "<!uCR!>" (CR), "<!Tab!>" (tab) and
// "<!LiF!>" (LF) into their control characters, in one left-to-right pass whose result is not
// scanned again. Anything else, a sequence in other letter case included, stays as it is.
std::string expandControlSequences(std::string_view text);

}  // namespace trelvo
