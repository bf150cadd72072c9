#include "startup/argument_text.h"

#include <string_view>

namespace trelvo {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSwitch(std::string_view arg) {
    return arg.size() == 2 && arg[0] == '-' && isAsciiLetter(arg[1]);
}

// A blank would split the value, a "-" would end it and a double quote would open a quoted
// section; an empty argument would vanish between two blanks.
bool needsQuotes(std::string_view arg) {
    return arg.empty() || arg.find_first_of(" -\"") != std::string_view::npos;
}

std::string quoted(std::string_view arg) {
    std::string result = "\"";
    for (const char c : arg) {
        result += c;
        if (c == '"') {
            result += '"';
        }
    }
    result += '"';
    return result;
}

}  // namespace

std::string argumentText(const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        const std::string& arg = args[i];
        text += isSwitch(arg) || !needsQuotes(arg) ? arg : quoted(arg);
    }
    return text;
}

}  // namespace trelvo
