// The table of control sequences: each entry is expanded as the table says, and an entry that
// the expansion could not use is refused by the compiler.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <type_traits>

#include "core/control_sequences.h"

namespace trelvo {
namespace {

// A string literal as a template argument, so that a concept can try an entry made of it.
template <std::size_t Size>
struct Literal {
    char text[Size];
    consteval Literal(const char (&literal)[Size]) {
        for (std::size_t i = 0; i < Size; ++i) {
            text[i] = literal[i];
        }
    }
};

// Whether the table's type takes the entry: one that is refused is no constant expression, and
// the template argument below then does not exist.
template <Literal Written, Literal Meaning>
concept AcceptedEntry = requires {
    typename std::integral_constant<
        std::size_t, ControlSequence(Written.text, Meaning.text, "", "").meaning.size()>;
};

static_assert(AcceptedEntry<"<!Tab!>", "\t">);
static_assert(AcceptedEntry<"<!wCR!>", "\r\n">);
static_assert(!AcceptedEntry<"<!Nul!>", "\0">);
static_assert(!AcceptedEntry<"<!Nix!>", "">);
static_assert(!AcceptedEntry<"<!AnB!>", "a\0b">);
static_assert(!AcceptedEntry<"Tab!>", "\t">);
static_assert(!AcceptedEntry<"", "\t">);
static_assert(!AcceptedEntry<"<!T\0b!>", "\t">);

std::string inOtherLetterCase(std::string_view text) {
    std::string changed(text);
    for (char& c : changed) {
        const auto byte = static_cast<unsigned char>(c);
        c = static_cast<char>(std::isupper(byte) ? std::tolower(byte) : std::toupper(byte));
    }
    return changed;
}

TEST(ControlSequenceTable, EveryEntryExpandsToItsCharactersAloneAmongTextAndTwice) {
    for (const ControlSequence& sequence : kControlSequences) {
        const std::string written(sequence.written);
        const std::string meaning(sequence.meaning);
        EXPECT_EQ(expandControlSequences(written), meaning) << written;
        EXPECT_EQ(expandControlSequences("a" + written + "b"), "a" + meaning + "b") << written;
        EXPECT_EQ(expandControlSequences(written + written), meaning + meaning) << written;
    }
}

TEST(ControlSequenceTable, AnEntryCutShortOrInOtherLetterCaseStaysAsItIs) {
    for (const ControlSequence& sequence : kControlSequences) {
        const std::string cut(sequence.written.substr(0, sequence.written.size() - 1));
        EXPECT_EQ(expandControlSequences(cut), cut) << sequence.written;
        const std::string other = inOtherLetterCase(sequence.written);
        EXPECT_EQ(expandControlSequences(other), other) << sequence.written;
    }
}

}  // namespace
}  // namespace trelvo
