#pragma once

#include <string>
#include <string_view>

namespace trelvo {

// A window's text box holds Unicode text, while the program's texts are bytes that are mostly,
// but not always, UTF-8 (a search text typed in Latin-1 on a command line, a settings line
// written by another program). So that every byte reaches the box and comes back unchanged,
// each byte that is not part of a valid UTF-8 sequence is carried as a code point of its own
// in the private-use range U+F780..U+F7FF (byte 0x80 + n as U+F780 + n; only bytes 0x80..0xFF
// can be invalid). A code point of that range that the bytes really hold is carried the same
// way, byte by byte, so the way back gives the very bytes again.
//
// The one text the way back cannot tell apart: a character of U+F780..U+F7FF typed into a box
// comes back as the single byte it stands for. Those characters are reserved for private use
// and no keyboard layout produces them.
std::string toFieldText(std::string_view bytes);
std::string fromFieldText(std::string_view text);

}  // namespace trelvo
