#include "startup/usage_text.h"

#include <initializer_list>
#include <string_view>

#include "core/control_sequences.h"
#include "platform/interfaces/dialogs.h"

namespace trelvo {
namespace {

void appendLines(std::string& text, std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
        text.append(text.empty() ? "" : "\n").append(line);
    }
}

// How values are written where the user types the command. A POSIX shell hands each argument
// over by itself, but reads "!" (an interactive bash's history), "$" and "\"" inside double
// quotes; only single quotes keep every character. On Windows the program splits its command
// line itself, where double quotes keep blanks and "-" together.
void appendQuoting(std::string& text, UsageShell shell) {
    if (shell == UsageShell::Posix) {
        appendLines(text, {
                              "Werte mit Leerzeichen oder Sonderzeichen der",
                              "Shell (! $ \" * ;) in 'einfache",
                              "Anführungszeichen' setzen. Ohne -s oder -e",
                              "gilt der in trelvo.ini gespeicherte Text.",
                          });
    } else {
        appendLines(text, {
                              "Werte mit Leerzeichen oder \"-\" in",
                              "\"Anführungszeichen\" setzen. Ohne -s oder -e",
                              "gilt der in trelvo.ini gespeicherte Text.",
                          });
    }
}

// The line ends first, then the other characters, each group in the table's order.
void appendControlSequences(std::string& text) {
    appendLines(text, {"", "Steuerzeichen (Groß-/Kleinschreibung zählt):"});
    for (const bool lineEnds : {true, false}) {
        for (const ControlSequence& sequence : kControlSequences) {
            if (isLineEnd(sequence) == lineEnds) {
                text.append("\n  ")
                    .append(sequence.written)
                    .append("  ")
                    .append(sequence.usageName);
            }
        }
    }
}

// The Linux example is a whole command that a shell runs as it stands.
void appendExample(std::string& text, UsageShell shell) {
    if (shell == UsageShell::Posix) {
        appendLines(text, {
                              "Beispiel (Windows- in Unix-Zeilenenden):",
                              "  trelvo -h 1 -q datei.txt \\",
                              "    -s '<!wCR!>' -e '<!LiF!>'",
                          });
    } else {
        appendLines(text, {"Beispiel: -s \"<!wCR!>\" -e \"<!LiF!>\""});
    }
}

}  // namespace

std::string usageText(UsageShell shell) {
    // One text for both systems but for the quoting: where they differ otherwise (the signals,
    // the code page, the user's folder), the line says which one it is about. The lines are
    // short because the Windows message box is narrow: longer ones would wrap there and break
    // the columns.
    std::string text;
    appendLines(text, {
                          "Aufruf: trelvo [-h 1] [-q QUELLE] [-z ZIEL]",
                          "          [-s SUCHTEXT] [-e ERSETZTEXT]",
                          "        trelvo --help | -? | --version",
                          "Ersetzt in einer Datei jedes Vorkommen des",
                          "Suchtexts durch den Ersetztext.",
                          "",
                          "Schalter:",
                          "  -q  Quelldatei",
                          "  -z  Zieldatei; ohne -z wird die Quelldatei",
                          "      selbst ersetzt",
                          "  -s  Suchtext (bis 1024 Zeichen)",
                          "  -e  Ersetztext (bis 1024 Zeichen)",
                          "  -h  1 = Kommandozeilenmodus ohne Fenster,",
                          "      sonst Fenstermodus",
                      });
    appendQuoting(text, shell);
    appendControlSequences(text);
    appendExample(text, shell);
    appendLines(text, {
                          "",
                          "Exit-Status (Kommandozeilenmodus):",
                          "  0  fertig",
                          "  1  Datei nicht lesbar, schreibbar oder",
                          "     ersetzbar, oder die Quelle wurde",
                          "     währenddessen geändert",
                          "  2  Such- oder Ersetztext zu lang oder",
                          "     (Windows) nicht in der Codepage",
                          "  3  Quelldatei nicht gefunden",
                          "  4  mit Escape abgebrochen",
                          "  5  Fenstermodus ohne Anzeige",
                          "  6  unbekannter oder unlesbarer Schalter:",
                          "     nichts ausgeführt",
                          "  130/143/129/131 (Linux): Strg+C, SIGTERM,",
                          "     SIGHUP, SIGQUIT während des Laufs",
                          "",
                          "Dateien trelvo.ini, trelvo.log, editor.ini:",
                          "neben dem Programm, wenn es dort schreiben",
                          "darf, sonst (und immer in /usr/bin) in",
                          "$XDG_CONFIG_HOME/trelvo bzw. ~/.config/trelvo",
                          "(Linux) oder %APPDATA%\\trelvo (Windows).",
                      });
    return text;
}

// The numbers are written in decimal without padding: 1, 12 and 0 give "1.12.0" after the title.
std::string versionText(const ProgramInfo& program) {
    return std::string(kApplicationTitle) + " " + std::to_string(program.major) + "." +
           std::to_string(program.minor) + "." + std::to_string(program.revision);
}

std::string informationText(InformationRequest request, const ProgramInfo& program,
                            UsageShell shell) {
    return request == InformationRequest::Usage ? usageText(shell) : versionText(program);
}

std::string informationTitle(InformationRequest request) {
    return request == InformationRequest::Usage ? "Hilfe" : kApplicationTitle;
}

}  // namespace trelvo
