#include "core/run_messages.h"

namespace trelvo {
namespace {

std::string tooLongMessage(const char* what, std::size_t characters) {
    // The limit is spelled out in the text, so it must change together with kMaxTextLength.
    return std::string(what) + " auf 1024 Bytes beschränkt!" + "\r\n" + "Sie haben " +
           std::to_string(characters) + " eingegeben!";
}

}  // namespace

std::string searchTooLongMessage(std::size_t characters) {
    return tooLongMessage("Suchstring", characters);
}

std::string replaceTooLongMessage(std::size_t characters) {
    return tooLongMessage("Ersetzstring", characters);
}

std::string notInCodePageMessage(TextRole role, const std::string& text,
                                 const std::string& character, const std::string& codePage) {
    // The run reports the character after expanding control sequences, so it may not appear
    // literally in the quoted text.
    const char* which = role == TextRole::Search ? "Der Suchtext" : "Der Ersetzungstext";
    return std::string(which) + " \"" + text + "\" enthält das Zeichen \"" + character +
           "\", das die Codepage " + codePage + " nicht darstellen kann." + "\r\n" +
           "Die Datei wurde nicht bearbeitet.";
}

std::string largeSourceQuestion() {
    // The run asks only above kLargeSourceBytes (2 * 1024 * 1024); a source of exactly 2097152
    // bytes goes ahead unasked.
    return std::string("Die Suche könnte länger dauern, da die Quelldatei länger als 2 Mb ist!") +
           "\r" + "wollen Sie trotzem weitermachen?";
}

std::string notFoundMessage(const std::string& search) {
    return "\"" + search + "\"" + " wurde nicht gefunden.";
}

std::string resultMessage(const ResultMessageValues& v) {
    const std::string lineBreak = "\n\r";
    // A count of 0 does not get here from the run, which shows notFoundMessage instead.
    return "|" + v.search + "|" + " wurde durch " + "|" + v.replace + "|" + " " +
           std::to_string(v.count) + " mal " + " ersetzt." + lineBreak + "Startzeit " +
           v.startDate + " " + v.startTime + lineBreak + "Endzeit " + v.endDate + " " + v.endTime;
}

std::string overwriteQuestion(const std::string& source) {
    return "Soll Die Datei " + source + " Überschrieben werden?";
}

std::string sourceChangedMessage(const std::string& source) {
    // The run discards its output before showing this, so the second sentence already holds.
    return "Die Quelldatei \"" + source +
           "\" wurde während des Laufs von einem anderen Programm geändert.\r\n"
           "Das Ergebnis wurde verworfen: Die Quelldatei behält die Änderungen des anderen "
           "Programms.";
}

std::string outOfMemoryMessage(const std::string& source) {
    return "Nicht genug Arbeitsspeicher, um \"" + source + "\" zu bearbeiten.\r\n" +
           "Die Quelldatei ist unverändert.";
}

std::string replacingStatus(const std::string& search, const std::string& replace) {
    // Built once before the scan; RunHooks keeps the string and reuses it for each status update.
    return std::string("Ersetze ") + "|" + search + "|" + " durch " + "|" + replace + "|";
}

}  // namespace trelvo
