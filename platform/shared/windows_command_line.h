#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelvo {

// The program was made for Windows, where a started program receives one command line and
// splits it itself. These functions split such a line the way Windows does, so that an editor
// command written for Windows means the same here.

// Splits arguments: blanks and tabs separate them, double quotes group (a quote opens or closes
// a group wherever it stands, so `""` is an empty argument), and backslashes are literal except
// before a double quote: 2n backslashes and a quote give n backslashes and the quote opens or
// closes a group, 2n+1 backslashes and a quote give n backslashes and a literal quote. A group
// left open runs to the end of the text.
std::vector<std::string> splitWindowsArguments(std::string_view text);

// One way of reading the program name at the start of a command line, with the text after it
// (its arguments, not yet split).
struct ProgramReading {
    std::string program;
    std::string rest;

    bool operator==(const ProgramReading&) const = default;
};

// The readings of the program name, in the order in which Windows tries them when it starts a
// command line. Blanks and tabs before the name are skipped. A quoted name ends at the next
// double quote (or at the end of the line) and knows no backslash escapes; it is the only
// reading, and its arguments begin right after the closing quote. An unquoted name may hold
// blanks, so there is one reading ending before each blank or tab that follows a word, and a
// last one ending after the last word. A line without a name gives no reading.
std::vector<ProgramReading> programReadings(std::string_view commandLine);

}  // namespace trelvo
