/*
 * Copies the values of an already split command line into the session and reports a switch that
 * stopped the reading. An unrecognised switch is shown and logged here at once, while an
 * unreadable one is only handed back, and startUp() passes it to reportUnreadSwitch() in
 * command-line mode alone.
 */
#include "startup/parse_command_line.h"

#include "core/log_records.h"
#include "startup/command_line_messages.h"

namespace trelvo {
namespace {

// A switch that was not given leaves the session's value as it was; one given with an empty text
// still overwrites it.
void assignIfGiven(std::string& value, const std::optional<std::string>& given) {
    if (given) {
        value = *given;
    }
}

void reportUnrecognised(const std::string& value, const std::string& written, Platform& platform) {
    platform.dialogs.message(unrecognisedSwitchMessage(value, written), kApplicationTitle,
                             Icon::None, Buttons::Ok);
    try {
        appendLogRecord(platform.files, platform.program,
                        unrecognisedSwitchRecord(platform.clock.now(), value, written));
    } catch (const FileError&) {
        // The user has seen the box; the record is all that is lost.
    }
}

}  // namespace

CommandLineReading parseCommandLine(const CommandLineSplit& split, SessionValues& session,
                                    Platform& platform) {
    CommandLineValues& values = session.commandLine;
    assignIfGiven(values.cmdSource, split.cmdSource);
    assignIfGiven(values.cmdTarget, split.cmdTarget);
    assignIfGiven(values.searchText, split.searchText);
    assignIfGiven(values.replaceText, split.replaceText);
    assignIfGiven(values.modeFlag, split.modeFlag);
    if (split.unrecognised) {
        reportUnrecognised(*split.unrecognised, split.unrecognisedSwitch.value_or(""), platform);
    }
    // Either member being set makes wholeLineRead() false, and startUp() then refuses a
    // command-line run.
    return {split.unrecognised.has_value(), split.unread};
}

void reportUnreadSwitch(const std::string& unread, Platform& platform) {
    platform.dialogs.message(unreadSwitchMessage(unread), kApplicationTitle, Icon::None,
                             Buttons::Ok);
}

}  // namespace trelvo
