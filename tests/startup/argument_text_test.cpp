/*
 * Checks how shell arguments are joined into one command text and that this text can be split
 * again without loss. The first suite hands single arguments to argumentText and compares the
 * exact quoted form. The second sends whole argument lists through argumentText and then
 * splitCommandLine, and compares the resulting fields. Both take their rows from functions that
 * build tables.
 */
#include "startup/argument_text.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "startup/command_line.h"

namespace trelvo {
namespace {

struct QuotingCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    std::string argument;
    std::string expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const QuotingCase& c, std::ostream* os) {
    *os << c.name;
}

// A blank, a dash, a quote or an empty argument calls for quotes, and quotes inside are doubled. A
// dash followed by exactly one ASCII letter stays bare, because the split must still see it as a
// switch: -q passes unchanged, while -h1, -1 and -ä are quoted as values.
std::vector<QuotingCase> quotingCases() {
    return {
        {"PlainWord", "a.txt", "a.txt"},
        {"Blank", "a b", "\"a b\""},
        {"Dash", "alt-neu.txt", "\"alt-neu.txt\""},
        {"Quote", "a\"b", "\"a\"\"b\""},
        {"QuoteOnly", "\"", "\"\"\"\""},
        {"Empty", "", "\"\""},
        {"Switch", "-q", "-q"},
        {"UpperCaseSwitch", "-Q", "-Q"},
        {"LetterAgainstValue", "-h1", "\"-h1\""},
        {"DashDigit", "-1", "\"-1\""},
        {"DashAlone", "-", "\"-\""},
        {"DashNonAsciiLetter", "-ä", "\"-ä\""},
        {"TabIsOrdinary", "a\tb", "a\tb"},
        {"NonAsciiWord", "Grüße", "Grüße"},
    };
}

class ArgumentQuoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(ArgumentQuoting, QuotesWhatTheSplitWouldOtherwiseCut) {
    EXPECT_EQ(argumentText({GetParam().argument}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentQuoting, testing::ValuesIn(quotingCases()),
                         [](const auto& info) { return info.param.name; });

// An empty list gives an empty text, but an empty argument within a list keeps its place as a pair
// of quotes.
TEST(ArgumentText, JoinsWithSingleBlanks) {
    EXPECT_EQ(argumentText({}), "");
    EXPECT_EQ(argumentText({"-h", "1", "-q", "a b", "", "-z"}), "-h 1 -q \"a b\" \"\" -z");
}

// What the user typed in the shell, after the shell has split and unquoted it, must reach the
// split as the values the user meant.
struct RoundTripCase {
    std::string name;
    std::vector<std::string> argv;
    // Fields a case leaves out keep their defaults and are compared too, so a stray assignment
    // fails the case.
    CommandLineSplit expected;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

// The designated initialisers must follow the member order of CommandLineSplit.
std::vector<RoundTripCase> roundTripCases() {
    return {
        {"BlankDashAndQuotes",
         {"-h", "1", "-q", "alt-neu datei.txt", "-s", "a \"b\""},
         {.cmdSource = "alt-neu datei.txt", .searchText = "a \"b\"", .modeFlag = "1"}},
        {"WindowsPathWithDash",
         {"-q", "C:\\Daten\\alt-neu.txt", "-z", "b.txt"},
         {.cmdSource = "C:\\Daten\\alt-neu.txt", .cmdTarget = "b.txt"}},
        {"BlanksAtTheEndsAndEmptyValue",
         {"-s", "  a  ", "-e", ""},
         {.searchText = "  a  ", .replaceText = ""}},
        {"QuotesOnly", {"-s", "\"", "-e", "\"\""}, {.searchText = "\"", .replaceText = "\"\""}},
        {"QuoteAtOneEnd",
         {"-s", "\"abc", "-e", "abc\""},
         {.searchText = "\"abc", .replaceText = "abc\""}},
        {"DashesInValues",
         {"-s", "-1", "-e", "x-y\"-z"},
         {.searchText = "-1", .replaceText = "x-y\"-z"}},
        {"ControlSequencesAndTabs",
         {"-s", "\\n\t", "-e", "\\t"},
         {.searchText = "\\n\t", .replaceText = "\\t"}},
        {"NonAscii",
         {"-s", "Grüße-ä", "-e", "ß ß"},
         {.searchText = "Grüße-ä", .replaceText = "ß ß"}},
        {"LaterSwitchOverwrites", {"-s", "a", "-s", "b"}, {.searchText = "b"}},
        {"UnknownSwitchReportsQuotedValue",
         {"-q", "a", "-x", "a b"},
         {.cmdSource = "a", .unrecognised = "\"a b\""}},
    };
}

class ArgumentRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ArgumentRoundTrip, SplitGivesTheMeantValues) {
    // For a "b" behind -s the joined text is -s "a ""b""", from which the split removes the outer
    // pair and halves the doubled quotes.
    const CommandLineSplit split = splitCommandLine(argumentText(GetParam().argv));
    const CommandLineSplit& expected = GetParam().expected;
    EXPECT_EQ(split.cmdSource, expected.cmdSource) << "-q";
    EXPECT_EQ(split.cmdTarget, expected.cmdTarget) << "-z";
    EXPECT_EQ(split.searchText, expected.searchText) << "-s";
    EXPECT_EQ(split.replaceText, expected.replaceText) << "-e";
    EXPECT_EQ(split.modeFlag, expected.modeFlag) << "-h";
    EXPECT_EQ(split.unrecognised, expected.unrecognised) << "reported";
}

INSTANTIATE_TEST_SUITE_P(Cases, ArgumentRoundTrip, testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace trelvo
