#include "platform/shared/windows_command_line.h"

#include <cstddef>
#include <utility>

namespace trelvo {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    return at;
}

// Reads a run of backslashes at `at` into `argument` and returns the position after what was
// consumed. A quote that follows an odd run is consumed as a literal quote; one that follows
// an even run is left for the caller, which opens or closes a group with it.
std::size_t readBackslashes(std::string_view text, std::size_t at, std::string& argument) {
    std::size_t count = 0;
    while (at < text.size() && text[at] == '\\') {
        ++count;
        ++at;
    }
    if (at == text.size() || text[at] != '"') {
        argument.append(count, '\\');
        return at;
    }
    argument.append(count / 2, '\\');
    if (count % 2 == 1) {
        argument += '"';
        ++at;
    }
    return at;
}

// Reads the argument that starts at `at` into `argument`; returns the position after it.
std::size_t readArgument(std::string_view text, std::size_t at, std::string& argument) {
    bool grouped = false;
    while (at < text.size() && (grouped || !isBlank(text[at]))) {
        if (text[at] == '\\') {
            at = readBackslashes(text, at, argument);
        } else if (text[at] == '"') {
            grouped = !grouped;
            ++at;
        } else {
            argument += text[at];
            ++at;
        }
    }
    return at;
}

std::vector<ProgramReading> quotedProgramReading(std::string_view line, std::size_t quote) {
    const std::size_t closing = line.find('"', quote + 1);
    const std::size_t end = closing == std::string_view::npos ? line.size() : closing;
    const std::size_t restStart = closing == std::string_view::npos ? line.size() : closing + 1;
    if (end == quote + 1) {
        return {};
    }
    return {{std::string(line.substr(quote + 1, end - quote - 1)),
             std::string(line.substr(restStart))}};
}

std::vector<ProgramReading> unquotedProgramReadings(std::string_view line, std::size_t start) {
    std::vector<ProgramReading> readings;
    std::size_t at = start;
    while (at < line.size()) {
        while (at < line.size() && !isBlank(line[at])) {
            ++at;
        }
        readings.push_back(
            {std::string(line.substr(start, at - start)), std::string(line.substr(at))});
        at = skipBlanks(line, at);
    }
    return readings;
}

}  // namespace

std::vector<std::string> splitWindowsArguments(std::string_view text) {
    std::vector<std::string> arguments;
    for (std::size_t at = skipBlanks(text, 0); at < text.size(); at = skipBlanks(text, at)) {
        std::string argument;
        at = readArgument(text, at, argument);
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::vector<ProgramReading> programReadings(std::string_view commandLine) {
    const std::size_t start = skipBlanks(commandLine, 0);
    if (start == commandLine.size()) {
        return {};
    }
    if (commandLine[start] == '"') {
        return quotedProgramReading(commandLine, start);
    }
    return unquotedProgramReadings(commandLine, start);
}

}  // namespace trelvo
