/*
 * Translates between the lines of the settings file and the program's current values. readSettings
 * gathers the lines into a Settings whose absent members mean that no line gave them,
 * applySettings passes on only the present ones, and settingsLines turns current values back into
 * lines. The keys are spelled out separately for defaults, reading and writing, so a changed key
 * must change in all three.
 */
#include "startup/settings_file.h"

#include <cctype>

#include "core/utf8.h"

namespace trelvo {
namespace {

// The value starts one character behind the key, whatever that character is.
std::optional<std::string> valueBehind(const std::string& line, std::string_view key) {
    // Counted in characters, not bytes: "bestätigung" has 11 although its "ä" takes two bytes in
    // UTF-8. For "suchen=abc" the key is 6 long, so 7 characters are dropped and "abc" remains.
    const std::size_t keyLength = utf8::length(key);
    if (utf8::takeFirst(line, keyLength) != key) {
        return std::nullopt;
    }
    return std::string(utf8::dropFirst(line, keyLength + 1));
}

}  // namespace

std::vector<std::string> defaultSettingsLines() {
    return {"suchen=", "ersetzen=", "bestätigung=1", "letzterpfad=c:"};
}

// Reads blanks, one optional sign and digits, and ignores what follows: " -00x" and "0.5" give 0,
// while "10", "abc" and an empty text give 1.
int confirmationFromText(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t digitsBegin = at;
    bool allZero = true;
    // The cast is needed because isdigit is undefined for negative values, which bytes of a
    // non-ASCII character can be as plain char.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        allZero = allZero && text[at] == '0';
        ++at;
    }
    // allZero starts true, so without the check for at least one digit an empty text would read as
    // 0.
    const bool readsAsZero = at > digitsBegin && allZero;
    return readsAsZero ? 0 : 1;
}

Settings readSettings(const std::vector<std::string>& lines) {
    Settings settings;
    for (const std::string& line : lines) {
        if (auto value = valueBehind(line, "suchen")) {
            settings.search = std::move(value);
        } else if (auto value = valueBehind(line, "ersetzen")) {
            settings.replace = std::move(value);
        } else if (auto value = valueBehind(line, "bestätigung")) {
            settings.confirmation = confirmationFromText(*value);
        } else if (auto value = valueBehind(line, "letzterpfad")) {
            settings.lastPath = std::move(value);
        }
    }
    return settings;
}

void applySettings(const Settings& settings, JobFields& fields, SessionValues& session) {
    // Tests presence, not content: a line "suchen=" gives an empty text, which still replaces the
    // field's.
    if (settings.search) {
        fields.setText(Field::Search, *settings.search);
    }
    if (settings.replace) {
        fields.setText(Field::Replace, *settings.replace);
    }
    if (settings.confirmation) {
        fields.setConfirmation(*settings.confirmation);
    }
    if (settings.lastPath) {
        session.lastPath = *settings.lastPath;
    }
}

std::vector<std::string> settingsLines(const JobFields& fields, const SessionValues& session) {
    return settingsLines(fields.text(Field::Search), fields.text(Field::Replace),
                         fields.confirmation(), session.lastPath);
}

std::vector<std::string> settingsLines(const std::string& search, const std::string& replace,
                                       int confirmation, const std::string& lastPath) {
    return {"suchen=" + search, "ersetzen=" + replace,
            "bestätigung=" + std::to_string(confirmation), "letzterpfad=" + lastPath};
}

}  // namespace trelvo
