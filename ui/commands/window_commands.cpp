/*
 * Carries out the simpler commands of the window. Some read and write the job fields, others
 * compose a text for a message box or start a system program on a file or address. Dialogs and
 * program starts go through Platform, which keeps this code independent of the window toolkit. The
 * two choosers share one file dialog, which is set up, shown and then asked for its file name, in
 * that order.
 */
#include "ui/commands/window_commands.h"

#include <vector>

#include "core/control_sequences.h"
#include "core/log_records.h"
#include "editors/editor_map.h"
#include "editors/start_program.h"

namespace trelvo {
namespace {

// The line break of the help and the information box: LF, then CR.
const std::string kLineBreak = "\n\r";

// The break goes between lines and not after the last: "a" and "b" give "a\n\rb". An empty line in
// the list becomes a blank line, and an empty list gives an empty text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : kLineBreak) + lines[i];
    }
    return text;
}

// Filter and folder are set before every showing, because both choosers use the same dialog object
// and session.lastPath may have changed since the last one.
void showFileDialog(const SessionValues& session, Platform& platform, bool save) {
    platform.fileDialog.setFilter(kAllFilesFilter);
    platform.fileDialog.setInitialFolder(session.lastPath);
    if (save) {
        platform.fileDialog.showSave();
    } else {
        platform.fileDialog.showOpen();
    }
}

}  // namespace

// Both texts are copied before the first write; otherwise the search text would be overwritten and
// both fields would end up with the replacement.
void swapTexts(JobFields& fields) {
    const std::string search = fields.text(Field::Search);
    const std::string replace = fields.text(Field::Replace);
    fields.setText(Field::Search, replace);
    fields.setText(Field::Replace, search);
}

// The chosen name also replaces whatever stood in the target field, so a different target has to
// be chosen after the source.
void chooseSourceFile(JobFields& fields, const SessionValues& session, Platform& platform) {
    showFileDialog(session, platform, false);
    const std::string name = platform.fileDialog.fileName();
    fields.setText(Field::Source, name);
    fields.setText(Field::Target, name);
    fields.setText(Field::Status, "Status: Quelldatei geöffnet");
}

void chooseTargetFile(JobFields& fields, const SessionValues& session, Platform& platform) {
    showFileDialog(session, platform, true);
    fields.setText(Field::Target, platform.fileDialog.fileName());
    fields.setText(Field::Status, "Status: Zieldatei geöffnet");
}

void answerDoubleClick(Platform& platform) {
    platform.dialogs.message("Autsch!", "", Icon::Critical, Buttons::Ok);
}

void viewEditorMap(Platform& platform) {
    startOrReport(platform, "notepad.exe", platform.program.file(kEditorMapFileName));
}

void viewLog(Platform& platform) {
    startOrReport(platform, "notepad.exe", platform.program.file(kLogFileName));
}

// The numbers are joined without padding: 1, 2 and 3 give "Trelvo V 1.2.3".
std::string infoText(const ProgramInfo& program) {
    return "Trelvo V " + std::to_string(program.major) + "." + std::to_string(program.minor) + "." +
           std::to_string(program.revision) + kLineBreak +
           "Von den Entwicklern von trelvo, frei zu verwenden.";
}

void showInfo(Platform& platform) {
    platform.dialogs.message(infoText(platform.program), "INFO:", Icon::Information, Buttons::Ok);
}

// Explorer hands a web address on to the default browser, so no browser has to be named here.
void openWebPage(Platform& platform) {
    startOrReport(platform, "explorer.exe", kWebAddress);
}

// The first part is built from kControlSequences, so an entry added there appears in the help by
// itself. The parameter lines are fixed text and have to be kept in step by hand.
std::string helpText() {
    std::vector<std::string> lines{"Angabe von Steuerzeichen:"};
    for (const ControlSequence& sequence : kControlSequences) {
        lines.push_back(std::string(sequence.written) + " = " +
                        std::string(sequence.windowHelpName));
    }
    lines.insert(
        lines.end(),
        {
            "",
            "Commandline Parameter:",
            "-q = Quelldatei, mit \"Anführungszeichen\" wegen langer Dateinamen mit Leerzeichen",
            "-z = Zieldatei, mit \"Anführungszeichen\" wegen langer Dateinamen mit Leerzeichen",
            "-s = Suchtext, mit \"Anführungszeichen\" wegen Leerzeichenfolge",
            "-e = Ersetztext, mit \"Anführungszeichen\" wegen Leerzeichenfolge",
            // One line of the help, split only to keep the source within its width.
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
            "-h = GUI oder CLI Modus: 0=GUI, 1=CLI, wird kein \"-h \" angegeben, automatisch GUI "
            "Modus",
        });
    return joinLines(lines);
}

void showHelp(Platform& platform) {
    platform.dialogs.message(helpText(), "Hilfe", Icon::Information, Buttons::Ok);
}

}  // namespace trelvo
