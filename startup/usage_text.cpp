#include "startup/usage_text.h"

#include <initializer_list>
#include <string_view>

#include "platform/dialogs.h"

namespace trelvo {
namespace {

std::string joinedLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text.append(line);
    }
    return text;
}

}  // namespace

std::string usageText() {
    // One text for both systems: where they differ (the signals, the code page, the user's
    // folder), the line says which one it is about.
    return joinedLines({
        "Aufruf: trelvo [-h 1] [-q QUELLE] [-z ZIEL] [-s SUCHTEXT] [-e ERSETZTEXT]",
        "        trelvo --help | -? | --version",
        "Ersetzt in einer Datei jedes Vorkommen des Suchtexts durch den Ersetztext.",
        "",
        "Schalter:",
        "  -q  Quelldatei",
        "  -z  Zieldatei; ohne -z wird die Quelldatei selbst ersetzt",
        "  -s  Suchtext (bis 1024 Zeichen)",
        "  -e  Ersetztext (bis 1024 Zeichen)",
        "  -h  1 = Kommandozeilenmodus ohne Fenster; jeder andere Wert oder keiner: Fenster",
        "Werte mit Leerzeichen oder \"-\" in \"Anführungszeichen\" setzen. Fehlt -s oder -e",
        "(oder ist der Wert leer), gilt der Text, den das Fenster in trelvo.ini gespeichert hat.",
        "",
        "Steuerzeichen in Such- und Ersetztext (Groß-/Kleinschreibung beachten):",
        "  <!wCR!>  CR LF (Windows-Zeilenende)",
        "  <!uCR!>  CR",
        "  <!LiF!>  LF",
        "  <!Tab!>  Tabulator",
        "Beispiel: trelvo -h 1 -q datei.txt -s \"<!wCR!>\" -e \"<!LiF!>\"",
        "",
        "Exit-Status im Kommandozeilenmodus:",
        "  0  fertig: das Ziel enthält das Ergebnis",
        "  1  eine Datei konnte nicht gelesen, geschrieben oder ersetzt werden, oder ein",
        "     anderes Programm hat die Quelle während des Ersetzens geändert",
        "  2  Such- oder Ersetztext länger als 1024 Zeichen oder (Windows) mit einem",
        "     Zeichen, das die Codepage nicht darstellen kann",
        "  3  Quelldatei nicht gefunden (oder ein Ordner)",
        "  4  mit Escape abgebrochen",
        "  5  Fenstermodus verlangt, aber kein Fenster möglich",
        "  130, 143, 129, 131  (Linux) Strg+C (SIGINT), SIGTERM, SIGHUP oder SIGQUIT",
        "     während des Laufs: abgebrochen wie mit Escape, dann beendet",
        "",
        "Dateien: trelvo.ini (Einstellungen), trelvo.log (Protokoll), editor.ini (Editoren)",
        "  neben dem Programm, wenn es in seinen Ordner schreiben darf, sonst im Ordner des",
        "  Benutzers (immer für ein installiertes Programm, etwa in /usr/bin): unter Linux",
        "  $XDG_CONFIG_HOME/trelvo, sonst ~/.config/trelvo, unter Windows %APPDATA%\\trelvo.",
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
