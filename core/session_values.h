#pragma once

#include <string>

#include "core/command_line_values.h"
#include "core/expanded_texts.h"

namespace trelvo {

// The values the program keeps between its commands, for as long as it runs.
struct SessionValues {
    CommandLineValues commandLine;  // set once, by start-up
    ExpandedTexts lastRun;          // set by every run

    std::string lastPath;   // folder of the last source file (settings file)
    std::string editorExt;  // ending of the editor-map entry last examined
    std::string editorCmd;  // command of the editor-map entry last examined

    bool commandLineMode() const { return commandLine.commandLineMode(); }
};

}  // namespace trelvo
