/*
 * Judges the mode by the split's mode flag alone, a missing one counting as empty.
 */
#include "startup/run_mode.h"

#include "core/command_line_values.h"

namespace trelvo {

bool asksForCommandLineMode(const CommandLineSplit& split) {
    return CommandLineValues{.modeFlag = split.modeFlag.value_or("")}.commandLineMode();
}

}  // namespace trelvo
