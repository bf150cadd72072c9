/*
 * Tests three text functions: one splits a command line into switch values, one finds a separator
 * outside quotes, and one takes the quotes off a value. Each has a case struct, a function that
 * returns its table of cases, and a parameterised test that makes one check per row. Inputs that
 * must throw stand outside the tables, because a row can only hold an expected result.
 */
#include "startup/command_line.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace trelvo {
namespace {

// Compares field by field with EXPECT, so one wrong split shows all its wrong fields in a single
// run. A field added to CommandLineSplit stays untested until it gets a line here.
void expectSplit(const CommandLineSplit& actual, const CommandLineSplit& expected) {
    EXPECT_EQ(actual.cmdSource, expected.cmdSource) << "-q";
    EXPECT_EQ(actual.cmdTarget, expected.cmdTarget) << "-z";
    EXPECT_EQ(actual.searchText, expected.searchText) << "-s";
    EXPECT_EQ(actual.replaceText, expected.replaceText) << "-e";
    EXPECT_EQ(actual.modeFlag, expected.modeFlag) << "-h";
    EXPECT_EQ(actual.unrecognised, expected.unrecognised) << "reported";
    EXPECT_EQ(actual.unrecognisedSwitch, expected.unrecognisedSwitch) << "reported as written";
    EXPECT_EQ(actual.unread, expected.unread) << "ended quietly";
}

// --- Splitting the command line ---------------------------------------------------------------

struct SplitCase {
    // Becomes part of the test name, so GoogleTest needs it unique in its table and made of ASCII
    // letters, digits and underscores.
    std::string name;
    std::string text;
    // Fields that a row leaves out keep their defaults and are compared too, so a value in the
    // wrong field fails the case. Designated initialisers must follow the declaration order of
    // CommandLineSplit.
    CommandLineSplit expected;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// An unquoted dash ends the current value and opens the next token. In "-q alt-neu.txt -z b.txt"
// the source becomes alt, and neu.txt is taken as a switch with no blank after its letter. As
// another switch follows, it is reported as -neu.txt and the parse ends before -z. When such a
// token comes last, nothing is reported and its text goes to unread. Values assigned before the
// stop are kept.
std::vector<SplitCase> splitCases() {
    // The last three rows mark the length limit. The prefix "-s " has 3 characters, so 32763 more
    // make 32766, which is still split; with one more the result is empty, without a report or
    // unread text. The umlaut row has the same 32766 characters but 65529 bytes in UTF-8.
    return {
        {"Empty", "", {}},
        {"ModeOne", "-h 1", {.modeFlag = "1"}},
        {"ModeZeroIsNotJudged", "-h 0", {.modeFlag = "0"}},
        {"ModeYesIsNotJudged", "-h yes", {.modeFlag = "yes"}},
        {"SwitchWithBlankAtEndGivesEmpty", "-h ", {.modeFlag = ""}},
        {"SwitchWithoutBlankAtEndAssignsNothing", "-h", {.unread = "-h"}},
        {"QuotedPathKeepsItsDash",
         "-q \"C:\\Daten\\alt-neu.txt\" -z b.txt",
         {.cmdSource = "C:\\Daten\\alt-neu.txt", .cmdTarget = "b.txt"}},
        {"UnquotedDashCutsValueThenEndsQuietly",
         "-q alt-neu.txt",
         {.cmdSource = "alt", .unread = "-neu.txt"}},
        {"UnquotedDashCutsValueThenReportsRest",
         "-q alt-neu.txt -z b.txt",
         {.cmdSource = "alt", .unrecognised = "", .unrecognisedSwitch = "-neu.txt"}},
        {"InnerBlanksStayOuterBlanksGo",
         "-s   a   b   -e c",
         {.searchText = "a   b", .replaceText = "c"}},
        {"DoubledQuotesInQuotedValueBecomeSingle",
         "-s \"x \"\"y\"\" z\"",
         {.searchText = "x \"y\" z"}},
        {"TwoQuotesGiveEmptyText", "-e \"\"", {.replaceText = ""}},
        {"QuotesKeepBlanksAtTheEnds", "-e \"  a  \"", {.replaceText = "  a  "}},
        {"FirstSwitchNeedsNoDash",
         "q a.txt -z b.txt",
         {.cmdSource = "a.txt", .cmdTarget = "b.txt"}},
        {"DoubledDashEndsQuietly", "--q a.txt", {.unread = "--q a.txt"}},
        {"LetterAgainstValueEndsQuietly", "-h1", {.unread = "-h1"}},
        {"LetterAgainstValueBeforeSwitchIsReported",
         "-h1 -q a.txt",
         {.unrecognised = "", .unrecognisedSwitch = "-h1"}},
        {"UnknownSwitchIsReportedAndEndsParse",
         "-q a -x b -z c",
         {.cmdSource = "a", .unrecognised = "b", .unrecognisedSwitch = "-x b"}},
        {"UpperCaseLetterIsUnknown", "-Q a", {.unrecognised = "a", .unrecognisedSwitch = "-Q a"}},
        {"LeadingBlankGivesEmptyKey", " -q a", {.unrecognised = "", .unrecognisedSwitch = ""}},
        {"TextBeforeFirstDashIsItsOwnToken",
         "abc -q a",
         {.unrecognised = "", .unrecognisedSwitch = "abc"}},
        {"QuotesProtectDashButStayWhenNotEnclosing", "-s a\"-\"b", {.searchText = "a\"-\"b"}},
        {"OpenQuoteAssignsNothingFromThereOn", "-s \"abc -e x", {.unread = "-s \"abc -e x"}},
        {"LaterSameLetterOverwrites", "-s a -s b", {.searchText = "b"}},

        {"AllFiveSwitches",
         "-q a -z b -s c -e d -h 1",
         {.cmdSource = "a",
          .cmdTarget = "b",
          .searchText = "c",
          .replaceText = "d",
          .modeFlag = "1"}},
        {"AssignedBeforeOpenQuoteStay",
         "-q a.txt -s \"abc -e x",
         {.cmdSource = "a.txt", .unread = "-s \"abc -e x"}},
        {"NothingAfterUnknownSwitchIsExamined",
         "-x b -q a",
         {.unrecognised = "b", .unrecognisedSwitch = "-x b"}},
        {"ReportedValueKeepsItsQuotes",
         "-x  \"a b\"  ",
         {.unrecognised = "\"a b\"", .unrecognisedSwitch = "-x  \"a b\""}},
        {"DashAloneGivesEmptyKey", "- a", {.unrecognised = "a", .unrecognisedSwitch = "- a"}},
        {"TabIsNoBlankBetweenLetterAndValue",
         "-s\ta -e b",
         {.unrecognised = "", .unrecognisedSwitch = "-s\ta"}},
        {"TabsAroundValueStay", "-s \ta\t -e b", {.searchText = "\ta\t", .replaceText = "b"}},
        {"BlanksOnlyValueGivesEmpty", "-s    -e x", {.searchText = "", .replaceText = "x"}},
        {"QuoteNotEnclosingWholeValueStays",
         "-s \"a\"b -e c",
         {.searchText = "\"a\"b", .replaceText = "c"}},
        {"NonAsciiValues",
         "-s \"Grüße-ä\" -e Straße",
         {.searchText = "Grüße-ä", .replaceText = "Straße"}},
        // Where the reading stopped, for the user to find it.
        {"LetterAgainstValueAfterSwitchesEndsQuietly",
         "-h 1 -q a.txt -s Haus -eHof",
         {.cmdSource = "a.txt", .searchText = "Haus", .modeFlag = "1", .unread = "-eHof"}},
        {"UnreadTextRunsToTheEndOfTheLine",
         "-h 1 --q a.txt -z b.txt  ",
         {.modeFlag = "1", .unread = "--q a.txt -z b.txt"}},
        {"DashAtTheEndEndsQuietly", "-h 1 -", {.modeFlag = "1", .unread = "-"}},
        {"UnknownSwitchBeforeAnEmptyValueIsWrittenWithItsKey",
         "-h 1 -x -q a",
         {.modeFlag = "1", .unrecognised = "", .unrecognisedSwitch = "-x"}},
        {"UnquotedDashInATargetReportsTheRestAsItsSwitch",
         "-h 1 -q C:\\Daten\\liste.txt -z C:\\Daten\\liste-neu.txt -s Milch -e Hafermilch",
         {.cmdSource = "C:\\Daten\\liste.txt",
          .cmdTarget = "C:\\Daten\\liste",
          .modeFlag = "1",
          .unrecognised = "",
          .unrecognisedSwitch = "-neu.txt"}},
        {"LongestTextIsSplit", "-s " + repeated("a", 32763), {.searchText = repeated("a", 32763)}},
        {"TooLongTextAssignsNothing", "-s " + repeated("a", 32764), {}},
        {"LimitCountsCharactersNotBytes",
         "-s " + repeated("ä", 32763),
         {.searchText = repeated("ä", 32763)}},
    };
}

class SplitCommandLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, GivesTheValuesAndTheReport) {
    expectSplit(splitCommandLine(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitCommandLine, testing::ValuesIn(splitCases()),
                         [](const auto& info) { return info.param.name; });

// --- specialInStr -----------------------------------------------------------------------------

struct FindCase {
    std::string name;
    // The arguments are held by position, not by meaning. All four are start, text, separator and
    // quote; with two or three, the text comes first, then the separator, then the quote.
    OptionalArgument first;
    OptionalArgument second;
    OptionalArgument third;
    OptionalArgument fourth;
    // Counted in characters from 1 of the whole text, even when the search starts later; 0 means
    // no match.
    std::int32_t expected;
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

// Marks an argument as not given, which differs from an empty one: without a quote argument the
// double quote applies, whereas an empty quote throws.
const auto none = std::nullopt;

// Each quote flips between inside and outside before the separator is compared. In "a""-"- the
// quotes at 1, 3, 4 and 6 open, close, open and close, so the dash at 5 is hidden and the one at 7
// is found. For the same reason a quote as separator in a"b" is found at 4, where it closes, and
// not at 2.
std::vector<FindCase> findCases() {
    // A start is rounded with halves going to the even neighbour: 1.5 and 2.5 both give 2, 3.5
    // gives 4. The text of five dashes shows the rounded start directly, as each position matches.
    // A start text that is no number counts as 1. Quotes before the start are not looked at.
    return {
        // Two arguments: text and separator, double quotes.
        {"DashBetweenQuotesIsSkipped", "a\"-\"-", "-", none, none, 5},
        {"EmptyText", "", "-", none, none, 0},
        {"EveryDashQuoted", "\"a-b\"c\"-\"", "-", none, none, 0},
        {"FirstDashWins", "ab-c-d", "-", none, none, 3},
        {"DoubledQuoteKeepsSectionOpen", "\"a\"\"-\"-", "-", none, none, 7},
        {"OpenQuoteHidesTheRest", "a\"b-c-", "-", none, none, 0},
        {"SeparatorOfTwoCharacters", "a-b--c", "--", none, none, 4},
        {"SeparatorLongerThanTheRest", "ab-", "-x", none, none, 0},
        {"QuoteAsSeparatorNeverMatchesWhereItOpens", "a\"b\"", "\"", none, none, 4},
        {"PositionsCountCharacters", "äö-", "-", none, none, 3},
        {"FourthWithoutThirdIsIgnored", "a\"-\"-", "-", none, "'", 5},
        {"NumbersStandForTheirDigits", 1232, 3, none, none, 3},
        // Three arguments: the quote is the first character of the third.
        {"OwnQuote", "a'-'-", "-", "'", none, 5},
        {"DoubleQuoteIsOrdinaryWithOwnQuote", "a\"-\"-", "-", "'", none, 3},
        {"OnlyFirstCharacterOfQuoteCounts", "a'-'-", "-", "'x", none, 5},
        {"NonAsciiQuote", "a«-«-", "-", "«", none, 5},
        // Four arguments: the start position comes first.
        {"StartAtOne", 1, "a-b-c", "-", "\"", 2},
        {"StartBehindFirstMatch", 3, "a-b-c", "-", "\"", 4},
        {"StartOnMatch", 2, "a-b-c", "-", "\"", 2},
        {"StartAtLastCharacter", 4, "a-b-", "-", "\"", 4},
        {"StartBeyondEnd", 6, "a-b-c", "-", "\"", 0},
        {"StartOnEmptyText", 1, "", "-", "\"", 0},
        {"QuoteStateStartsOutsideAtStart", 3, "a\"-\"-", "-", "\"", 3},
        {"StartAsNumericText", "3", "a-b-c", "-", "\"", 4},
        {"StartAsNumericTextWithBlanks", " 3 ", "a-b-c", "-", "\"", 4},
        {"StartAsDecimalText", "2.5", "-----", "-", "\"", 2},
        {"StartAsOtherTextIsOne", "x", "a-b-c", "-", "\"", 2},
        {"StartAsEmptyTextIsOne", "", "a-b-c", "-", "\"", 2},
        {"HalfRoundsToEvenDown", 2.5, "-----", "-", "\"", 2},
        {"HalfRoundsToEvenUp", 3.5, "-----", "-", "\"", 4},
        {"OneAndAHalfRoundsToTwo", 1.5, "-----", "-", "\"", 2},
        {"BelowHalfRoundsDown", 2.4, "-----", "-", "\"", 2},
        {"AboveHalfRoundsUp", 2.6, "-----", "-", "\"", 3},
        {"StartCountsCharacters", 3, "ää-ä-", "-", "\"", 3},
    };
}

class SpecialInStr : public testing::TestWithParam<FindCase> {};

TEST_P(SpecialInStr, FindsTheSeparatorOutsideQuotes) {
    const FindCase& c = GetParam();
    EXPECT_EQ(specialInStr(c.first, c.second, c.third, c.fourth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialInStr, testing::ValuesIn(findCases()),
                         [](const auto& info) { return info.param.name; });

// The table passes all four arguments each time; these calls depend on the defaults for the
// trailing ones and on implicit conversion from plain literals.
TEST(SpecialInStrTwoArguments, IsTheFormTheCallerWrites) {
    EXPECT_EQ(specialInStr("a\"-\"-", "-"), 5);
    EXPECT_EQ(specialInStr("a'-'-", "-", "'"), 5);
    EXPECT_EQ(specialInStr(2, "a-b", "-", "\""), 2);
}

// Uses try and catch because the number, source and description are checked as well as the type.
// An exception of another type is not caught here, and GoogleTest then fails the test.
void expectParameterMissing(const OptionalArgument& first, const OptionalArgument& second,
                            const OptionalArgument& third, const OptionalArgument& fourth) {
    try {
        specialInStr(first, second, third, fourth);
        ADD_FAILURE() << "no error";
    } catch (const SpecialInStrError& error) {
        EXPECT_EQ(error.number(), 513);
        EXPECT_EQ(error.source(), "SpecialInStr");
        EXPECT_EQ(error.description(), "Parameter Missing");
    }
}

// A missing start is an error even when the other three are given, whereas an empty start text
// counts as 1.
TEST(SpecialInStrErrors, MissingFirstOrSecondArgumentIs513) {
    expectParameterMissing(none, "-", none, none);
    expectParameterMissing("a-b", none, none, none);
    expectParameterMissing(none, none, none, none);
    expectParameterMissing("a-b", none, "\"", none);
    expectParameterMissing(none, "a-b", "-", "\"");
    expectParameterMissing(1, none, "-", "\"");
}

TEST(SpecialInStrErrors, StartBelowOneIsInvalid) {
    // The limit applies after rounding: 0.5 goes to the even neighbour 0 and is refused like 0.4,
    // and -0.6 goes to -1. NAN is listed because ordered comparisons with it are false, so a plain
    // test for less than 1 would let it through.
    for (const SpecialInStrArgument& start :
         std::vector<SpecialInStrArgument>{0, -1, 0.5, 0.4, -0.6, "0", " -3 ", -INFINITY, NAN}) {
        EXPECT_THROW(specialInStr(start, "a-b", "-", "\""), std::invalid_argument) << start.text();
    }
}

TEST(SpecialInStrErrors, EmptyQuoteIsInvalid) {
    EXPECT_THROW(specialInStr("a-b", "-", ""), std::invalid_argument);
    EXPECT_THROW(specialInStr(1, "a-b", "-", ""), std::invalid_argument);
}

// The whole text must be a decimal number with optional sign, fraction and exponent: +1.5e1 is 15.
// strtod would also accept inf, nan, 0x10 and a leading tab, so it cannot simply replace number().
TEST(SpecialInStrArgumentTest, ReadsNumbersTheWayAUserWritesThem) {
    EXPECT_EQ(SpecialInStrArgument("12").number(), 12);
    EXPECT_EQ(SpecialInStrArgument("+1.5e1").number(), 15);
    EXPECT_EQ(SpecialInStrArgument(".5").number(), 0.5);
    EXPECT_EQ(SpecialInStrArgument("-2").number(), -2);
    EXPECT_EQ(SpecialInStrArgument("1 2").number(), std::nullopt);
    EXPECT_EQ(SpecialInStrArgument("inf").number(), std::nullopt);
    EXPECT_EQ(SpecialInStrArgument("nan").number(), std::nullopt);
    EXPECT_EQ(SpecialInStrArgument("0x10").number(), std::nullopt);
    EXPECT_EQ(SpecialInStrArgument("+-1").number(), std::nullopt);
    EXPECT_EQ(SpecialInStrArgument("\t1").number(), std::nullopt);
    EXPECT_EQ(SpecialInStrArgument(7).text(), "7");
    EXPECT_EQ(SpecialInStrArgument(2.5).text(), "2.5");
}

// --- unquote ----------------------------------------------------------------------------------

struct UnquoteCase {
    std::string name;
    std::string text;
    // Absent means that the first character of the text is the quote, provided the text also ends
    // with it. An empty quote or one of several characters leaves the text unchanged.
    std::optional<std::string> quote;
    std::string expected;
};

void PrintTo(const UnquoteCase& c, std::ostream* os) {
    *os << c.name;
}

// The enclosing pair goes first, and only then does a doubled quote become one. ""a"" loses its
// pair and gives "a"; the other order would lose the inner quotes too. Four quotes leave two,
// which become one. With no quote given, doubles shrink only if the ends match: a""b stays, while
// äxääyä gives xäy.
std::vector<UnquoteCase> unquoteCases() {
    const std::string dq = "\"";
    return {
        // With the double quote, as the command line uses it.
        {"EmptyText", "", dq, ""},
        {"OneQuoteStays", "\"", dq, "\""},
        {"TwoQuotesGiveEmpty", "\"\"", dq, ""},
        {"ThreeQuotesGiveOne", "\"\"\"", dq, "\""},
        {"FourQuotesGiveOne", "\"\"\"\"", dq, "\""},
        {"DoubledInsideBecomesSingle", "a\"\"b", dq, "a\"b"},
        {"EnclosingPairGoes", "\"a b\"", dq, "a b"},
        {"EnclosedDoubledBecomeSingle", "\"x \"\"y\"\" z\"", dq, "x \"y\" z"},
        {"OpeningQuoteAloneStays", "\"a", dq, "\"a"},
        {"ClosingQuoteAloneStays", "a\"", dq, "a\""},
        {"NonEnclosingQuotesStay", "a\"-\"b", dq, "a\"-\"b"},
        {"EnclosedQuotedWord", "\"\"a\"\"", dq, "\"a\""},
        {"EmptyQuoteChangesNothing", "'a''b'", "", "'a''b'"},
        {"LongQuoteChangesNothing", "''a''''b''", "''", "''a''''b''"},
        {"NonAsciiQuote", "«a««b«", "«", "a«b"},
        // Without a quote: the first character, when the text also ends on it.
        {"NoQuoteApostrophes", "'it''s'", std::nullopt, "it's"},
        {"NoQuoteLetters", "abca", std::nullopt, "bc"},
        {"NoQuoteDifferentEndsStay", "ab", std::nullopt, "ab"},
        {"NoQuoteDifferentEndsKeepDoubles", "a\"\"b", std::nullopt, "a\"\"b"},
        {"NoQuoteSingleCharacter", "x", std::nullopt, "x"},
        {"NoQuoteTwoSame", "aa", std::nullopt, ""},
        {"NoQuoteThreeSame", "aaa", std::nullopt, "a"},
        {"NoQuoteNonAscii", "äxääyä", std::nullopt, "xäy"},
    };
}

class Unquote : public testing::TestWithParam<UnquoteCase> {};

TEST_P(Unquote, RemovesTheEnclosingPairAndDoubles) {
    const UnquoteCase& c = GetParam();
    // The view points into the case's own string, which outlives the call. An absent quote must
    // stay absent, because an empty one gives other results.
    const std::optional<std::string_view> quote =
        c.quote ? std::optional<std::string_view>(*c.quote) : std::nullopt;
    EXPECT_EQ(unquote(c.text, quote), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Unquote, testing::ValuesIn(unquoteCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace trelvo
