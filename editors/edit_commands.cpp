#include "editors/edit_commands.h"

#include <string>

#include "core/log_records.h"
#include "editors/editor_map.h"
#include "editors/start_program.h"

namespace trelvo {
namespace {

// The record keeps its one layout; only the box adds the starter's reason, where it gives one.
void reportEditorFailure(EditButton button, const StartResult& result, const SessionValues& session,
                         Platform& platform) {
    const int error = result.error;
    const std::string reason = result.reason.empty() ? "" : " (" + result.reason + ")";
    platform.dialogs.message("Fehler " + std::to_string(error) + " " + "Der Editor für " + "*." +
                                 session.editorExt + " Dateien konnte nicht gefunden werden" +
                                 reason,
                             "Fehler", Icon::Critical, Buttons::Ok);
    const std::string stamp =
        button == EditButton::Source ? platform.clock.now() : platform.clock.time();
    try {
        appendLogRecord(platform.files, platform.program,
                        editorFailureRecord(stamp, error, session.editorExt));
    } catch (const FileError&) {
        // The user has been told in the box; only the record is lost.
    }
}

}  // namespace

void editFile(EditButton button, JobFields& fields, SessionValues& session, Platform& platform,
              const std::function<void()>& chooseFile) {
    const Field field = button == EditButton::Source ? Field::Source : Field::Target;
    if (fields.text(field).empty()) {
        chooseFile();
    }
    const std::string path = fields.text(field);
    if (lookUpEditor(path, platform.files, platform.program, session)) {
        // The path is one argument of its own: whatever it holds, it cannot add arguments.
        if (const StartResult result = platform.programs.start(session.editorCmd, path);
            result.error != 0) {
            reportEditorFailure(button, result, session, platform);
        }
        return;
    }
    startOrReport(platform, "notepad.exe", path);
}

}  // namespace trelvo
