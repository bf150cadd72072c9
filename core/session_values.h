#pragma once

#include <string>

namespace trelvo {

// The values the program keeps between its commands, for as long as it runs.
struct SessionValues {
    // Set by the command line, for the switches it gives.
    std::string cmdSource;
    std::string cmdTarget;
    std::string searchText;   // later the expanded search text of the last run
    std::string replaceText;  // later the expanded replace text of the last run
    std::string modeFlag;     // "1": command-line mode

    std::string lastPath;   // folder of the last source file (settings file)
    std::string editorExt;  // ending of the editor-map entry last examined
    std::string editorCmd;  // command of the editor-map entry last examined

    bool commandLineMode() const { return modeFlag == "1"; }
};

}  // namespace trelvo
