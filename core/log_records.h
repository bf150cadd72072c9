#pragma once

#include <cstdint>
#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/interfaces/program_info.h"

namespace trelvo {

inline constexpr const char* kLogFileName = "trelvo.log";

struct RunRecordValues {
    std::string startDate;
    std::string startTime;
    std::string endDate;
    std::string endTime;
    std::string search;   // as typed, control sequences unexpanded
    std::string replace;  // as typed
    std::int64_t count = 0;
};

// 21.12.2024 14:03:05 - 21.12.2024 14:03:07|Haus| wurde durch |Hof| 3 mal ersetzt
std::string runRecord(const RunRecordValues& values);
// <now> | Fehler in Commandlineparameter '<value>'
std::string commandLineErrorRecord(const std::string& now, const std::string& value);
// <stamp> | Fehler <number> Der Editor für *.<ext> Dateien konnte nicht gefunden werden
std::string editorFailureRecord(const std::string& stamp, int errorNumber,
                                const std::string& editorExt);

// Appends one record as one line (CR LF) to the log beside the executable, with a handle of its
// own that is closed again. Throws FileError.
void appendLogRecord(FileSystem& files, const ProgramInfo& program, const std::string& record);

}  // namespace trelvo
