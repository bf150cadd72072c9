#pragma once

#include <string_view>

namespace trelvo {

// Whether this command-line text asks for command-line mode ("-h 1"), as start-up will find
// once it parses the text: the same split, without its effects (no box for an unrecognised
// switch, no log record). The program decides by it before anything of a window system starts.
bool asksForCommandLineMode(std::string_view commandLineText);

}  // namespace trelvo
