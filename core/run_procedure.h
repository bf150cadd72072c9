#pragma once

#include <cstdint>

#include "core/job_fields.h"
#include "core/session_values.h"
#include "platform/interfaces/platform.h"

namespace trelvo {

// How a run ended. Only Completed wrote a run record; the others left the source untouched.
enum class RunOutcome {
    Completed,
    SearchTooLong,
    ReplaceTooLong,
    TextNotInCodePage,  // the search or replace text holds a character the code page lacks
    SourceNotFound,
    LargeSourceDeclined,
    Aborted,
    // A signal or the end of the session ended the run as an abort does; the caller ends the
    // program as that request asks.
    Interrupted,
    Failed,  // a file operation failed, or another program changed the source during the run;
             // the user has been told which and why
};

// How a run ended, and how many occurrences it replaced: the count of the run record for a
// completed run; 0 where the run ended before the engine was through (an abort included).
struct RunResult {
    RunOutcome outcome;
    std::int64_t count = 0;

    bool operator==(const RunResult&) const = default;
};

// The Execute command: takes the whole job from the fields, writes the target (or replaces the
// source through a temporary file), reports the result and appends the run record to the log.
// It returns on every path; in command-line mode the caller ends the program afterwards.
RunResult runProcedure(JobFields& fields, SessionValues& session, Platform& platform);

}  // namespace trelvo
