/*
 * Copies the switches that the split found into the session, then reports the unrecognised switch,
 * if there was one, in a box and in the log.
 */
#include "startup/parse_command_line.h"

#include "core/log_records.h"
#include "startup/command_line.h"

namespace trelvo {
namespace {

// An absent switch leaves the session's value alone; a present one replaces it, even with an empty
// text.
void assignIfGiven(std::string& value, const std::optional<std::string>& given) {
    if (given) {
        value = *given;
    }
}

void reportUnrecognised(const std::string& value, Platform& platform) {
    platform.dialogs.message("Fehler in Commandlineparameter '" + value + "'", kApplicationTitle,
                             Icon::None, Buttons::Ok);
    // Only FileError is swallowed here; any other exception reaches the caller of
    // parseCommandLine.
    try {
        appendLogRecord(platform.files, platform.program,
                        commandLineErrorRecord(platform.clock.now(), value));
    } catch (const FileError&) {
        // The user has seen the box; the record is all that is lost.
    }
}

}  // namespace

void parseCommandLine(const std::string& text, SessionValues& session, Platform& platform) {
    const CommandLineSplit split = splitCommandLine(text);
    assignIfGiven(session.cmdSource, split.cmdSource);
    assignIfGiven(session.cmdTarget, split.cmdTarget);
    assignIfGiven(session.searchText, split.searchText);
    assignIfGiven(session.replaceText, split.replaceText);
    assignIfGiven(session.modeFlag, split.modeFlag);
    if (split.unrecognised) {
        reportUnrecognised(*split.unrecognised, platform);
    }
}

}  // namespace trelvo
