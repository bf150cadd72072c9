#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "startup/command_line.h"

namespace trelvo {

// A switch of the command line: the letter after the "-", and the value of the split it sets.
struct CommandLineSwitch {
    std::string_view letter;
    std::optional<std::string> CommandLineSplit::*value;
};

// Every switch the command line knows; the split and the tests of the usage read this table.
inline constexpr std::array<CommandLineSwitch, 5> kCommandLineSwitches{{
    {"q", &CommandLineSplit::cmdSource},
    {"z", &CommandLineSplit::cmdTarget},
    {"s", &CommandLineSplit::searchText},
    {"e", &CommandLineSplit::replaceText},
    {"h", &CommandLineSplit::modeFlag},
}};

}  // namespace trelvo
