#pragma once

#include <optional>
#include <string>

#include "core/session_values.h"
#include "platform/interfaces/platform.h"
#include "startup/command_line.h"

namespace trelvo {

// How far the command line was read. Command-line mode runs its job only on a line that was
// read to its end: the switches after the stop were never seen, so the job is not the one
// that was asked for.
struct CommandLineReading {
    bool unrecognisedSwitch = false;      // shown and logged already
    std::optional<std::string> unread{};  // the reading ended quietly here (nothing shown)

    bool wholeLineRead() const { return !unrecognisedSwitch && !unread; }
};

// Takes the values of the command line, split once when the program started, into the session.
// An unrecognised switch is shown in a message box and appended to the log now, at this step of
// start-up; a log that cannot be written leaves the box alone.
CommandLineReading parseCommandLine(const CommandLineSplit& split, SessionValues& session,
                                    Platform& platform);

// Tells the user that the reading ended on a switch it could not read, and that nothing runs.
void reportUnreadSwitch(const std::string& unread, Platform& platform);

}  // namespace trelvo
