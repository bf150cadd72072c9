#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

#include "core/job_fields.h"
#include "core/run_procedure.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"
#include "startup/command_line.h"

namespace trelvo {

struct StartUpResult {
    // Set in command-line mode: how the run ended. Empty in window mode, where the window now
    // takes over, and where command-line mode ran nothing.
    std::optional<RunOutcome> runOutcome{};
    std::int64_t replacements = 0;  // of a completed run
    // Command-line mode on a command line that was not read to its end (an unrecognised switch,
    // one that could not be read): the user has been told, and no file was opened for a run.
    bool commandLineRefused = false;

    bool commandLineMode() const { return runOutcome.has_value() || commandLineRefused; }
};

// Everything from the start of the program until the window is shown (window mode) or the run is
// over (command-line mode). `commandLine` is the program's command line as main() split it
// (the split that chose the mode). A settings file or editor map that cannot be created or read
// is no reason not to start: it is mentioned on `warnings` and the defaults stand.
StartUpResult startUp(JobFields& fields, SessionValues& session, Platform& platform,
                      const CommandLineSplit& commandLine, std::ostream& warnings);
// The same with a stream that is made when the first warning comes.
using WarningStream = std::function<std::ostream&()>;
StartUpResult startUp(JobFields& fields, SessionValues& session, Platform& platform,
                      const CommandLineSplit& commandLine, const WarningStream& warnings);

// Thrown by shutDown() when the settings file was written, but some values in it are not the
// window's own because its code page cannot hold them. The message names the file and each
// such value, and is complete as it stands: the other settings were stored.
class SettingsPartlyStored : public FileError {
  public:
    using FileError::FileError;
};

// When the window closes: remembers the source's folder (absolute, also for a source named
// relative to the current folder) and writes the four settings lines.
// Throws FileError when the settings file cannot be written; SettingsPartlyStored (a FileError,
// so that a caller that only knows those still closes) when it was written without some values.
void shutDown(const JobFields& fields, SessionValues& session, Platform& platform);

// "trelvo 2.0.3"
std::string windowCaption(const ProgramInfo& program);
// The source's folder up to its last separator, "C:" when it has none.
std::string folderOfSource(const std::string& source, char separator);

}  // namespace trelvo
