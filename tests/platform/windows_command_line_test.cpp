/*
 * Checks two parsers of Windows command lines against tables of inputs and expected results. One
 * splits text into arguments; the other lists the ways a line can be divided into a program name
 * and the rest. They differ in how they see a backslash before a quote: it can escape the quote
 * among arguments, but is plain text in a program name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/shared/windows_command_line.h"

namespace trelvo {

// Failed comparisons show the readings as text.
void PrintTo(const ProgramReading& reading, std::ostream* out) {
    *out << "{\"" << reading.program << "\", \"" << reading.rest << "\"}";
}

namespace {

using Arguments = std::vector<std::string>;
using Readings = std::vector<ProgramReading>;

TEST(SplitWindowsArguments, FollowsTheWindowsRules) {
    struct Case {
        const char* name;
        std::string text;
        Arguments arguments;
    };
    // Quotes switch grouping on and off and are dropped, yet an empty pair still makes an
    // argument. Backslashes count only in front of a quote: each pair gives one, and an odd one
    // left over makes the quote literal. So three before a quote give one backslash and a literal
    // quote, while two give one backslash and a quote that groups.
    const Case cases[] = {
        {"empty text", "", {}},
        {"blanks and tabs alone", " \t  ", {}},
        {"blanks and tabs separate", "a b\tc", {"a", "b", "c"}},
        {"runs of blanks around", "  a   b \t", {"a", "b"}},
        {"quotes group", R"("a b" c)", {"a b", "c"}},
        {"quotes inside a word", R"(a"b c"d)", {"ab cd"}},
        {"tab inside quotes", "\"a\tb\"", {"a\tb"}},
        {"empty quoted argument", R"(a "" b)", {"a", "", "b"}},
        {"empty quoted argument at the end", R"(a "")", {"a", ""}},
        {"two groups in a row", R"("a""b")", {"ab"}},
        {"backslashes before no quote are literal",
         R"(a\\b\c \\server\share)",
         {R"(a\\b\c)", R"(\\server\share)"}},
        {"trailing backslash", R"(a\)", {R"(a\)"}},
        {"trailing backslashes", R"(a b\\)", {"a", R"(b\\)"}},
        {"one backslash makes the quote literal", R"(a\"b)", {R"(a"b)"}},
        {"three backslashes: one kept, quote literal", R"(a\\\"b)", {R"(a\"b)"}},
        {"two backslashes: one kept, quote groups", R"(a\\"b c")", {R"(a\b c)"}},
        {"four backslashes: two kept, quote groups", R"(a\\\\"b c")", {R"(a\\b c)"}},
        {"literal quote inside a group", R"("a \" b")", {R"(a " b)"}},
        {"folder ending in a backslash", R"("C:\dir\\" x)", {R"(C:\dir\)", "x"}},
        {"unbalanced quote runs to the end", R"(a "b  c)", {"a", "b  c"}},
        {"lone quote at the end", R"(a ")", {"a", ""}},
        {"shell characters are plain text",
         R"($(rm -rf x) ; | > * 'a b')",
         {"$(rm", "-rf", "x)", ";", "|", ">", "*", "'a", "b'"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitWindowsArguments(c.text), c.arguments) << c.name;
    }
}

// A name may end wherever a word ends, so the readings run from the shortest name to the whole
// line, and the comparison checks that order too. The rest keeps its leading blanks. In "  a  b\tc
// " the two blanks after a form one place to cut, not two, which gives three readings.
TEST(ProgramReadings, UnquotedNameIsTriedAtEachBlankInTurn) {
    struct Case {
        const char* name;
        std::string line;
        Readings readings;
    };
    const Case cases[] = {
        {"empty line", "", {}},
        {"blanks alone", " \t ", {}},
        {"one word", "ed", {{"ed", ""}}},
        {"path with blanks",
         "/opt/my editor/bin/ed it -x",
         {{"/opt/my", " editor/bin/ed it -x"},
          {"/opt/my editor/bin/ed", " it -x"},
          {"/opt/my editor/bin/ed it", " -x"},
          {"/opt/my editor/bin/ed it -x", ""}}},
        {"leading blanks skipped, runs of blanks and tabs kept inside",
         "  a  b\tc ",
         {{"a", "  b\tc "}, {"a  b", "\tc "}, {"a  b\tc", " "}}},
        {"quotes in an unquoted name are plain text",
         R"(a"b c")",
         {{R"(a"b)", R"( c")"}, {R"(a"b c")", ""}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programReadings(c.line), c.readings) << c.name;
    }
}

// The closing quote settles where the name ends, so there is at most one reading, and none for an
// empty name. In "C:\dir\"x the quote after the last backslash closes the name and leaves x as the
// rest; the argument splitter would take that quote as literal.
TEST(ProgramReadings, QuotedNameEndsAtTheNextQuoteWithoutEscapes) {
    struct Case {
        const char* name;
        std::string line;
        Readings readings;
    };
    const Case cases[] = {
        {"quoted path with blanks",
         R"( "/opt/my editor/ed" -x "y z")",
         {{"/opt/my editor/ed", R"( -x "y z")"}}},
        {"backslash before the closing quote is no escape", R"("C:\dir\"x)", {{R"(C:\dir\)", "x"}}},
        {"arguments begin right after the closing quote", R"("a b"c d)", {{"a b", "c d"}}},
        {"unbalanced quote takes the whole line", R"("a b -x)", {{"a b -x", ""}}},
        {"empty quoted name names nothing", R"("" x)", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programReadings(c.line), c.readings) << c.name;
    }
}

}  // namespace
}  // namespace trelvo
