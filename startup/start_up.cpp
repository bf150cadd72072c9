#include "startup/start_up.h"

#include "editors/editor_map.h"
#include "startup/parse_command_line.h"
#include "startup/settings_file.h"
#include "startup/storable_settings.h"

namespace trelvo {
namespace {

void loadSettings(JobFields& fields, SessionValues& session, Platform& platform,
                  const WarningStream& warnings) {
    const std::string path = platform.program.file(kSettingsFileName);
    try {
        if (!platform.files.exists(path)) {
            platform.files.writeLines(path, defaultSettingsLines());
        }
        applySettings(readSettings(platform.files.readLines(path)), fields, session);
    } catch (const FileError& error) {
        warnings() << "Warnung: " << error.what() << "\n";
    }
}

void makeEditorMap(Platform& platform, const WarningStream& warnings) {
    try {
        ensureEditorMap(platform.files, platform.program);
    } catch (const FileError& error) {
        warnings() << "Warnung: " << error.what() << "\n";
    }
}

// The command line takes precedence over the settings file; the target is the source unless the
// command line names one.
void fillFieldsFromCommandLine(JobFields& fields, const CommandLineValues& values) {
    if (!values.cmdSource.empty()) {
        fields.setText(Field::Source, values.cmdSource);
    }
    fields.setText(Field::Target, values.cmdTarget.empty() ? values.cmdSource : values.cmdTarget);
    if (!values.searchText.empty()) {
        fields.setText(Field::Search, values.searchText);
    }
    if (!values.replaceText.empty()) {
        fields.setText(Field::Replace, values.replaceText);
    }
}

}  // namespace

std::string windowCaption(const ProgramInfo& program) {
    return program.name + " " + std::to_string(program.major) + "." +
           std::to_string(program.minor) + "." + std::to_string(program.revision);
}

std::string folderOfSource(const std::string& source, char separator) {
    const auto last = source.rfind(separator);
    return last == std::string::npos ? "C:" : source.substr(0, last);
}

StartUpResult startUp(JobFields& fields, SessionValues& session, Platform& platform,
                      const CommandLineSplit& commandLine, std::ostream& warnings) {
    return startUp(fields, session, platform, commandLine,
                   [&warnings]() -> std::ostream& { return warnings; });
}

StartUpResult startUp(JobFields& fields, SessionValues& session, Platform& platform,
                      const CommandLineSplit& commandLine, const WarningStream& warnings) {
    fields.setCaption(windowCaption(platform.program));
    loadSettings(fields, session, platform, warnings);
    makeEditorMap(platform, warnings);
    const CommandLineReading reading = parseCommandLine(commandLine, session, platform);
    fillFieldsFromCommandLine(fields, session.commandLine);
    if (!session.commandLineMode()) {
        return {};
    }
    // The switches after the stop were never read: a run now would use the stored texts, or an
    // empty one, in place of theirs.
    if (!reading.wholeLineRead()) {
        if (reading.unread) {
            reportUnreadSwitch(*reading.unread, platform);
        }
        return {.commandLineRefused = true};
    }
    const RunResult run = runProcedure(fields, session, platform);
    return {.runOutcome = run.outcome, .replacements = run.count};
}

void shutDown(const JobFields& fields, SessionValues& session, Platform& platform) {
    // A source named relative to the folder the program was started in ("-q brief.txt") has a
    // folder all the same; cut from the bare name it would be lost, and at the next start, from
    // another folder, a relative one would name a different folder.
    session.lastPath = folderOfSource(platform.files.absolutePath(fields.text(Field::Source)),
                                      platform.program.separator);
    const std::string path = platform.program.file(kSettingsFileName);
    // A value that the settings file's encoding cannot hold costs only that value, not the file.
    const StorableSettings settings = storableSettings(fields, session.lastPath, platform, path);
    platform.files.writeLines(path, settingsLines(settings.search, settings.replace,
                                                  fields.confirmation(), settings.lastPath));
    if (!settings.notStored.empty()) {
        throw SettingsPartlyStored(notAllStoredMessage(path, settings.notStored));
    }
}

}  // namespace trelvo
