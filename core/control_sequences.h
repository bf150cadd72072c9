#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo {

namespace control_sequence_checks {
// Not constexpr: a table entry that reaches one of these is not a constant, and the table does
// not compile. Their names are what the compiler's message shows.
void theMeaningIsEmptyOrHoldsANul();
void theSequenceDoesNotBeginWithALessThanSignOrHoldsANul();
}  // namespace control_sequence_checks

// One control sequence: what the user types, the characters it stands for, and how the help of
// the command line ("--help") and the window's help box name them. The entries are made at
// compile time from string literals, so that an entry the expansion could not use is refused
// there: a meaning written as "\0" would be an empty text to every string view made from it,
// and the expansion only looks for a sequence where a "<" stands.
struct ControlSequence {
    template <std::size_t WrittenSize, std::size_t MeaningSize>
    consteval ControlSequence(const char (&typed)[WrittenSize],
                              const char (&characters)[MeaningSize], std::string_view nameInUsage,
                              std::string_view nameInWindowHelp)
        : written(typed, WrittenSize - 1),
          meaning(characters, MeaningSize - 1),
          usageName(nameInUsage),
          windowHelpName(nameInWindowHelp) {
        if (meaning.empty() || meaning.find('\0') != std::string_view::npos) {
            control_sequence_checks::theMeaningIsEmptyOrHoldsANul();
        }
        if (!written.starts_with('<') || written.find('\0') != std::string_view::npos) {
            control_sequence_checks::theSequenceDoesNotBeginWithALessThanSignOrHoldsANul();
        }
    }

    std::string_view written;
    std::string_view meaning;
    std::string_view usageName;
    std::string_view windowHelpName;
};

// Every control sequence the program knows. The help texts, the manual pages' test and the
// fuzzer read this table; a new sequence is one entry here and its description in the manual
// pages.
inline constexpr std::array<ControlSequence, 4> kControlSequences{{
    {"<!wCR!>", "\r\n", "CR LF (Windows-Zeilenende)", "Windows Carriage Return"},
    {"<!uCR!>", "\r", "CR", "Unix Carriage Return"},
    {"<!Tab!>", "\t", "Tabulator", "Tabulator"},
    {"<!LiF!>", "\n", "LF", "LineFeed"},
}};

// True for a sequence that stands for a line end or a part of one (CR, LF): the usage lists
// these first.
constexpr bool isLineEnd(const ControlSequence& sequence) {
    return sequence.meaning.find_first_not_of("\r\n") == std::string_view::npos;
}

// Turns every control sequence of kControlSequences into its characters, in one left-to-right
// pass whose result is not scanned again. Anything else, a sequence in other letter case
// included, stays as it is.
std::string expandControlSequences(std::string_view text);

}  // namespace trelvo
