#include "startup/command_line_messages.h"

#include "core/log_records.h"

namespace trelvo {
namespace {

// An empty value ('') cannot be found in the command line; the switch as written can.
bool namesTheSwitch(const std::string& value, const std::string& written) {
    return value.empty() && !written.empty();
}

std::string switchLine(const std::string& written) {
    return "Unbekannter Schalter: " + written;
}

}  // namespace

std::string unrecognisedSwitchMessage(const std::string& value, const std::string& written) {
    std::string message = "Fehler in Commandlineparameter '" + value + "'";
    if (namesTheSwitch(value, written)) {
        message += "\r\n" + switchLine(written);
    }
    return message;
}

std::string unrecognisedSwitchRecord(const std::string& now, const std::string& value,
                                     const std::string& written) {
    std::string record = commandLineErrorRecord(now, value);
    if (namesTheSwitch(value, written)) {
        record += " | " + switchLine(written);
    }
    return record;
}

std::string unreadSwitchMessage(const std::string& unread) {
    return "Fehler in Commandlineparameter: ab \"" + unread +
           "\" kann die Kommandozeile nicht gelesen werden." + "\r\n" +
           "Ein Schalter ist \"-\", ein Buchstabe, ein Leerzeichen und sein Wert; ein "
           "Anführungszeichen braucht sein Gegenstück." +
           "\r\n" + "Es wurde nichts ausgeführt.";
}

}  // namespace trelvo
