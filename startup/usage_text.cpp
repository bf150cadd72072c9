#include "startup/usage_text.h"

#include <initializer_list>
#include <string_view>

#include "platform/dialogs.h"

namespace trelvo {
namespace {

std::string joinedLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    bool first = true;
    for (const std::string_view line : lines) {
        text.append(first ? "" : "\n").append(line);
        first = false;
    }
    return text;
}

}  // namespace

std::string usageText() {
    // One text for both systems: where they differ (the signals, the code page, the user's
    // folder), the line says which one it is about. The lines are short because the Windows
    // message box is narrow: longer ones would wrap there and break the columns.
    return joinedLines({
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
        "Werte mit Leerzeichen oder \"-\" in",
        "\"Anführungszeichen\" setzen. Ohne -s oder -e",
        "gilt der in trelvo.ini gespeicherte Text.",
        "",
        "Steuerzeichen (Groß-/Kleinschreibung zählt):",
        "  <!wCR!>  CR LF (Windows-Zeilenende)",
        "  <!uCR!>  CR",
        "  <!LiF!>  LF",
        "  <!Tab!>  Tabulator",
        "Beispiel: -s \"<!wCR!>\" -e \"<!LiF!>\"",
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
}

std::string versionText(const ProgramInfo& program) {
    return std::string(kApplicationTitle) + " " + std::to_string(program.major) + "." +
           std::to_string(program.minor) + "." + std::to_string(program.revision);
}

std::string informationText(InformationRequest request, const ProgramInfo& program) {
    return request == InformationRequest::Usage ? usageText() : versionText(program);
}

std::string informationTitle(InformationRequest request) {
    return request == InformationRequest::Usage ? "Hilfe" : kApplicationTitle;
}

}  // namespace trelvo
