// Command lines at and over the length the program reads, quotes that do not pair up, and every
// byte value in the search and replace texts.
#include "tests/faults/fault_case.h"
#include "tests/support/reference_engine.h"

namespace trelvo::testing {
namespace {

// The argument text the program rebuilds must stay below 32 767 characters; at that length and
// over it nothing is read, not even -h 1, and the window cannot open without a display.
constexpr int kNoDisplay = 5;
const Expected kNotRead{.exitStatus = kNoDisplay,
                        .destination = Holds::OldBytes,
                        .reason = "keine Anzeige (DISPLAY) verfügbar"};

// The length counts characters: a filler of "ä", two bytes each, makes the same text length as
// one of "x".
FaultCase ofLength(std::string name, std::size_t length, Expected expected,
                   std::string filler = "x") {
    FaultCase faultCase{std::move(name), noSetup, job("{dir}/a.txt"), std::move(expected)};
    faultCase.argumentTextLength = length;
    faultCase.fillerCharacter = std::move(filler);
    return faultCase;
}

// A source holding `search` among other text, and a job replacing it.
FaultCase quoting(std::string name, std::string search, std::string replace) {
    return {std::move(name),
            [search](Workspace& w) { w.write("a.txt", "vorher " + search + " nachher\n"); },
            job("{dir}/a.txt", "", search, replace),
            {.replaced = {search, replace}}};
}

FaultCase sourceNamed(std::string name, std::string fileName) {
    return {std::move(name),
            [fileName](Workspace& w) { w.write(fileName, kSourceText); },
            job("{dir}/" + fileName),
            {}};
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, FaultCases,
    ::testing::Values(ofLength("Length32766", 32766, {}), ofLength("Length32767", 32767, kNotRead),
                      ofLength("Length100000", 100000, kNotRead),
                      ofLength("Length32766InTwoByteCharacters", 32766, {}, "ä"),
                      ofLength("Length32767InTwoByteCharacters", 32767, kNotRead, "ä"),
                      quoting("LoneQuoteAsSearchText", "\"", "'"),
                      quoting("LoneQuoteAsReplaceText", "Haus", "\""),
                      quoting("QuoteOpenedButNotClosed", "\"Haus", "Hof"),
                      quoting("QuoteClosedButNotOpened", "Haus\"", "Hof"),
                      quoting("ThreeQuotes", "\"\"\"", "\""),
                      quoting("QuotedDash", "a\"-\"b", "c\"-"),
                      quoting("QuoteBlankDash", "\" -z \"", "\" -q"),
                      sourceNamed("QuoteInTheFileName", "zitat \"a.txt"),
                      sourceNamed("SwitchInTheFileName", "a -z b.txt")),
    caseName);

std::string bytesFrom(int first, int last) {
    std::string bytes;
    for (int value = first; value <= last; ++value) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// Every byte but NUL, which no argument can hold, goes through the command line into the
// result, alone as a search text and doubled as a replace text.
TEST(EveryByteValue, EachByteAsSearchAndReplaceText) {
    Workspace workspace;
    const std::string source = bytesFrom(0, 255) + bytesFrom(0, 255);
    workspace.write("a.txt", source);
    for (int value = 1; value <= 255; ++value) {
        SCOPED_TRACE("byte " + std::to_string(value));
        const std::string byte(1, static_cast<char>(value));
        const ProgramRun run = workspace.run(job("{dir}/a.txt", "{dir}/b.txt", byte, byte + byte));
        ASSERT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardError, "");
        EXPECT_EQ(readFile(workspace.path("b.txt")), replaceEverywhere(source, byte, byte + byte));
    }
    EXPECT_EQ(readFile(workspace.path("a.txt")), source);
}

struct AllBytesCase {
    const char* name;
    std::string typedSearch;
    std::string typedReplace;
    std::string search;  // what they stand for
    std::string replace;
};

void PrintTo(const AllBytesCase& row, std::ostream* out) {
    *out << row.name;
}

class EveryByteValueAtOnce : public ::testing::TestWithParam<AllBytesCase> {};

TEST_P(EveryByteValueAtOnce, PassesThroughTheCommandLine) {
    const AllBytesCase& row = GetParam();
    Workspace workspace;
    const std::string source = "a" + row.search + "b" + row.search + row.search;
    workspace.write("a.txt", source);
    const ProgramRun run = workspace.run(job("{dir}/a.txt", "", row.typedSearch, row.typedReplace));
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readFile(workspace.path("a.txt")),
              replaceEverywhere(source, row.search, row.replace));
}

std::string reversed(std::string text) {
    return {text.rbegin(), text.rend()};
}

// Carriage return and line feed written as control sequences, every other byte as it is.
std::string withSequences(const std::string& bytes) {
    std::string typed;
    for (const char c : bytes) {
        typed += c == '\r' ? "<!uCR!>" : c == '\n' ? "<!LiF!>" : std::string(1, c);
    }
    return typed;
}

const std::string kAll = bytesFrom(1, 255);

INSTANTIATE_TEST_SUITE_P(
    CommandLine, EveryByteValueAtOnce,
    ::testing::Values(AllBytesCase{"AsTheyAre", kAll, reversed(kAll), kAll, reversed(kAll)},
                      AllBytesCase{"WithLineEndsAsControlSequences", withSequences(kAll),
                                   withSequences(reversed(kAll)), kAll, reversed(kAll)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo::testing
