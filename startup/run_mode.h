#pragma once

#include "startup/command_line.h"

namespace trelvo {

// Whether the split command line asks for command-line mode ("-h 1"), as start-up will find
// once it takes the same split into the session (where an unrecognised switch is shown and
// logged). The program decides by it before anything of a window system starts.
bool asksForCommandLineMode(const CommandLineSplit& split);

}  // namespace trelvo
