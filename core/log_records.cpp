/*
 * Builds the log's records as plain strings and appends a finished one to the log file; the
 * builders touch no file and add no line end.
 */
#include "core/log_records.h"

namespace trelvo {

std::string runRecord(const RunRecordValues& v) {
    // The bars stand directly against both texts, so blanks at their ends stay visible in the log.
    return v.startDate + " " + v.startTime + " - " + v.endDate + " " + v.endTime + "|" + v.search +
           "|" + " wurde durch " + "|" + v.replace + "|" + " " + std::to_string(v.count) +
           " mal ersetzt";
}

std::string commandLineErrorRecord(const std::string& now, const std::string& value) {
    return now + " | Fehler in Commandlineparameter '" + value + "'";
}

std::string editorFailureRecord(const std::string& stamp, int errorNumber,
                                const std::string& editorExt) {
    return stamp + " | Fehler " + std::to_string(errorNumber) + " " + "Der Editor für " + "*." +
           editorExt + " Dateien konnte nicht gefunden werden";
}

void appendLogRecord(FileSystem& files, const ProgramInfo& program, const std::string& record) {
    // The path is worked out on each call, from `program` as it is then.
    files.appendLine(program.file(kLogFileName), record);
}

}  // namespace trelvo
