/*
 * Applies the parser's split to a throwaway session, so the mode test is the one start-up uses
 * later.
 */
#include "startup/run_mode.h"

#include "core/session_values.h"
#include "startup/command_line.h"

namespace trelvo {

bool asksForCommandLineMode(std::string_view commandLineText) {
    SessionValues session;
    if (const auto modeFlag = splitCommandLine(commandLineText).modeFlag) {
        session.modeFlag = *modeFlag;
    }
    return session.commandLineMode();
}

}  // namespace trelvo
