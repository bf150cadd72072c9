/*
 * Maps the last three characters of a path to an editor command through a text file of
 * "ending;command" lines. One function writes a default map where there is none, the other reads
 * the map and hands its result over in the session values, which a caller uses after a true
 * return. No lines are kept between calls, so a change to the map counts from the next lookup.
 */
#include "editors/editor_map.h"

#include <vector>

#include "core/utf8.h"

namespace trelvo {
namespace {

// Made when needed, not before main(), where a lack of memory could not yet be reported.
std::string rule() {
    return std::string(61, '#');
}

std::vector<std::string> defaultEditorMap() {
    return {rule(),
            "#Um eine Dateierweiterung zu erstellen",
            "#einfach die Endung angeben, und durch Strichpunkt getrennt",
            "#den Pfad des Editors",
            "#z.B.:",
            "#xls;C:\\Programme\\Microsoft Office\\Office\\excel.exe",
            rule(),
            "txt;notepad.exe",
            "log;notepad.exe"};
}

}  // namespace

void ensureEditorMap(FileSystem& files, const ProgramInfo& program) {
    const std::string path = program.file(kEditorMapFileName);
    if (!files.exists(path)) {
        files.writeLines(path, defaultEditorMap());
    }
}

bool lookUpEditor(const std::string& path, FileSystem& files, const ProgramInfo& program,
                  SessionValues& session) {
    // "notes.txt" gives "txt"; a path of fewer than three characters is its own ending.
    const std::string_view ending = utf8::takeLast(path, 3);
    std::vector<std::string> lines;
    try {
        lines = files.readLines(program.file(kEditorMapFileName));
    } catch (const FileError&) {
        // Leaves before the session is touched, so it still holds what an earlier lookup set.
        return false;
    }
    for (const std::string& line : lines) {
        if (!line.empty() && line.front() == '#') {
            continue;
        }
        const auto separator = line.find(';');
        if (separator == std::string::npos) {
            continue;
        }
        // Only the first ";" separates: "txt;a.exe;b" gives the command "a.exe;b".
        session.editorExt = line.substr(0, separator);
        session.editorCmd = line.substr(separator + 1);
        if (session.editorExt == ending) {
            return true;
        }
    }
    return false;
}

}  // namespace trelvo
