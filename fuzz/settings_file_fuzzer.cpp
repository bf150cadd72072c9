// The settings file as the program reads it: any bytes cut into lines, then the read rules. The
// lines must hold every byte but the line ends; each key must take the value of the last line
// that begins with it. And what shut-down writes must come back as it was at the next start.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/memory_job_fields.h"
#include "core/utf8.h"
#include "fuzz/property.h"
#include "platform/shared/text_lines.h"
#include "startup/settings_file.h"

namespace trelvo {
namespace {

using fuzzing::require;

constexpr std::size_t kLongestValue = 200;

std::string joined(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines) {
        text.append(line).append(end);
    }
    return text;
}

// CR LF, then CR, written as LF: the one line end every line of the text then has.
std::string withUnixLineEnds(std::string_view text) {
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r') {
            result += '\n';
            at += at + 1 < text.size() && text[at + 1] == '\n' ? 1 : 0;
        } else {
            result += text[at];
        }
    }
    return result;
}

void checkLines(std::string_view text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        require(line.find_first_of("\r\n") == std::string::npos, "no line holds a line end");
    }
    std::string rebuilt = joined(lines, "\n");
    const bool lastLineOpen = !text.empty() && text.back() != '\n' && text.back() != '\r';
    if (lastLineOpen) {
        rebuilt.pop_back();
    }
    require(rebuilt == withUnixLineEnds(text), "the lines hold every byte but the line ends");
}

// The value of the last line that begins with `key`: what follows the key and one character.
std::optional<std::string> lastValueOf(const std::vector<std::string>& lines,
                                       std::string_view key) {
    const auto line = std::find_if(lines.rbegin(), lines.rend(), [key](const std::string& line) {
        return std::string_view(line).substr(0, key.size()) == key;
    });
    if (line == lines.rend()) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(*line).substr(key.size());
    return std::string(rest.substr(utf8::takeFirst(rest, 1).size()));
}

void checkReadRules(const std::vector<std::string>& lines) {
    const Settings settings = readSettings(lines);
    require(settings.search == lastValueOf(lines, "suchen"), "suchen takes its last line");
    require(settings.replace == lastValueOf(lines, "ersetzen"), "ersetzen takes its last line");
    require(settings.lastPath == lastValueOf(lines, "letzterpfad"),
            "letzterpfad takes its last line");
    const std::optional<std::string> confirmation = lastValueOf(lines, "bestätigung");
    require(settings.confirmation.has_value() == confirmation.has_value(),
            "bestätigung is read exactly when a line gives it");
    if (confirmation) {
        require(settings.confirmation == confirmationFromText(*confirmation),
                "bestätigung takes its last line");
        require(*settings.confirmation == 0 || *settings.confirmation == 1,
                "the check box is ticked or not");
    }
}

// A value that fits on one line.
std::string oneLineValue(FuzzedDataProvider& input) {
    std::string value = input.ConsumeRandomLengthString(kLongestValue);
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });
    return value;
}

void checkWrittenFormComesBack(FuzzedDataProvider& input) {
    MemoryJobFields fields;
    fields.setText(Field::Search, oneLineValue(input));
    fields.setText(Field::Replace, oneLineValue(input));
    fields.setConfirmation(input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 1)
                                               : input.ConsumeIntegral<int>());
    SessionValues session;
    session.lastPath = oneLineValue(input);

    const std::vector<std::string> written = settingsLines(fields, session);
    const std::vector<std::string> read = splitLines(joined(written, "\r\n"));
    require(read == written, "the written lines are read back as they were");

    MemoryJobFields restored;
    SessionValues restoredSession;
    applySettings(readSettings(read), restored, restoredSession);
    require(restored.text(Field::Search) == fields.text(Field::Search), "suchen comes back");
    require(restored.text(Field::Replace) == fields.text(Field::Replace), "ersetzen comes back");
    require(restored.confirmation() == (fields.confirmation() == 0 ? 0 : 1),
            "only 0 unticks the check box");
    require(restoredSession.lastPath == session.lastPath, "letzterpfad comes back");
}

}  // namespace
}  // namespace trelvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        checkWrittenFormComesBack(input);
        return 0;
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::vector<std::string> lines = splitLines(text);
    checkLines(text, lines);
    checkReadRules(lines);
    return 0;
}
