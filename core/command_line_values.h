#pragma once

#include <string>

namespace trelvo {

// The values of the switches the command line gave, each as it was written; a switch it did not
// give leaves its value empty. Start-up copies the first four into the fields, where the run
// takes them from; the mode decides for as long as the program runs.
struct CommandLineValues {
    std::string cmdSource{};    // -q
    std::string cmdTarget{};    // -z
    std::string searchText{};   // -s
    std::string replaceText{};  // -e
    std::string modeFlag{};     // -h; "1": command-line mode

    bool commandLineMode() const { return modeFlag == "1"; }
};

}  // namespace trelvo
