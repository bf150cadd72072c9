/*
 * Checks when a command line is nothing but a request for the usage or the version, and which text
 * and title answer it. Two tables feed the two recognisers, one taking separate arguments and one
 * the whole command text; both give nullopt for input that is not such a request. The usage is
 * then checked for both shells, partly against the tables of switches and control sequences, so an
 * entry added to either table fails here until the usage lists it.
 */
#include "startup/information_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/control_sequences.h"
#include "startup/command_line_switches.h"
#include "startup/usage_text.h"

namespace trelvo {
namespace {

using Request = std::optional<InformationRequest>;
constexpr Request kUsage = InformationRequest::Usage;
constexpr Request kVersion = InformationRequest::Version;
// Stands for no request at all, which leaves the command line to the ordinary parse.
constexpr Request kParsedAsBefore = std::nullopt;

struct ArgumentsCase {
    std::string name;
    // Holds the arguments without the program's own name, so a lone --help is a list of one.
    std::vector<std::string> arguments;
    Request expected;
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) {
    *os << c.name;
}

// A request is recognised only when it is the single argument and matches exactly: case, blanks
// and quotes that belong to the argument all count. "/?" is not accepted in this form, because a
// leading slash can begin a path.
std::vector<ArgumentsCase> argumentsCases() {
    return {
        {"Help", {"--help"}, kUsage},
        {"QuestionMark", {"-?"}, kUsage},
        {"Version", {"--version"}, kVersion},
        {"NoArguments", {}, kParsedAsBefore},
        {"HelpThenMore", {"--help", "x"}, kParsedAsBefore},
        {"MoreThenHelp", {"-h", "1", "--help"}, kParsedAsBefore},
        {"HelpTwice", {"--help", "--help"}, kParsedAsBefore},
        {"BlankBefore", {" --help"}, kParsedAsBefore},
        {"BlankAfter", {"--help "}, kParsedAsBefore},
        {"UpperCase", {"--HELP"}, kParsedAsBefore},
        {"OneDash", {"-help"}, kParsedAsBefore},
        {"Abbreviated", {"--vers"}, kParsedAsBefore},
        {"InQuotes", {"\"--help\""}, kParsedAsBefore},
        {"SlashQuestionMarkIsAPathHere", {"/?"}, kParsedAsBefore},
        {"UnknownSwitch", {"-v"}, kParsedAsBefore},
        {"EmptyArgument", {""}, kParsedAsBefore},
    };
}

class RequestOfArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(RequestOfArguments, IsTheOneArgumentAlone) {
    EXPECT_EQ(informationRequestOfArguments(GetParam().arguments), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestOfArguments, testing::ValuesIn(argumentsCases()),
                         [](const auto& info) { return info.param.name; });

struct TextCase {
    std::string name;
    std::string text;
    Request expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// Here "/?" does ask for the usage, unlike in the argument list. The comparison covers the
// untrimmed text, so even one blank or tab at the end turns the request into ordinary input.
std::vector<TextCase> textCases() {
    return {
        {"Help", "--help", kUsage},
        {"DashQuestionMark", "-?", kUsage},
        {"SlashQuestionMark", "/?", kUsage},
        {"Version", "--version", kVersion},
        {"Empty", "", kParsedAsBefore},
        {"BlankAfter", "--help ", kParsedAsBefore},
        {"TabAfter", "/?\t", kParsedAsBefore},
        {"BlankBefore", " --version", kParsedAsBefore},
        {"WithAValue", "--help x", kParsedAsBefore},
        {"AfterASwitch", "-h 1 --help", kParsedAsBefore},
        {"InQuotes", "\"--help\"", kParsedAsBefore},
        {"UpperCase", "--Version", kParsedAsBefore},
        {"SlashLetter", "/h", kParsedAsBefore},
        {"QuestionMarkTwice", "-?-?", kParsedAsBefore},
    };
}

class RequestOfCommandText : public testing::TestWithParam<TextCase> {};

TEST_P(RequestOfCommandText, IsTheWholeText) {
    EXPECT_EQ(informationRequestOfCommandText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RequestOfCommandText, testing::ValuesIn(textCases()),
                         [](const auto& info) { return info.param.name; });

// The usage tests loop over this list, so a further shell is covered only once it is added here.
constexpr UsageShell kShells[] = {UsageShell::Posix, UsageShell::Windows};

TEST(UsageText, NamesEverySwitchStatusAndProgramFile) {
    for (const UsageShell shell : kShells) {
        const std::string usage = usageText(shell);
        // The statuses are searched with the line break and the blanks around them, so that a
        // digit elsewhere in the text, such as the one in 1024, cannot stand in for a missing
        // line.
        for (const char* part :
             {"-q  Quelldatei", "-z  Zieldatei", "-s  Suchtext (bis 1024 Zeichen)",
              "-e  Ersetztext (bis 1024 Zeichen)", "-h  1 = Kommandozeilenmodus", "\n  0  ",
              "\n  1  ", "\n  2  ", "\n  3  ", "\n  4  ", "\n  5  ", "\n  6  ", "130/143/129/131",
              "trelvo.ini", "trelvo.log", "editor.ini", "~/.config/trelvo", "%APPDATA%\\trelvo"}) {
            EXPECT_NE(usage.find(part), std::string::npos) << part;
        }
        EXPECT_NE(usage.back(), '\n') << "the terminal adds the last line break, a box none";
    }
}

// A POSIX shell reads "!" and "$" inside double quotes (an interactive bash stops with "event
// not found"), and a "-" in a value is no matter there; Windows' own splitting wants double
// quotes around a value with a "-".
TEST(UsageText, EachShellGetsItsOwnQuotingAndExample) {
    const std::string posix = usageText(UsageShell::Posix);
    // The line breaks at both ends make sure that the example fills a line of its own.
    EXPECT_NE(posix.find("\n    -s '<!wCR!>' -e '<!LiF!>'\n"), std::string::npos);
    EXPECT_NE(posix.find("'einfache\nAnführungszeichen' setzen."), std::string::npos);
    EXPECT_EQ(posix.find("\"<!"), std::string::npos) << "a sequence in double quotes";
    EXPECT_EQ(posix.find("\"-\""), std::string::npos) << "advice that holds on Windows only";

    const std::string windows = usageText(UsageShell::Windows);
    EXPECT_NE(windows.find("\nBeispiel: -s \"<!wCR!>\" -e \"<!LiF!>\"\n"), std::string::npos);
    EXPECT_NE(windows.find("\nWerte mit Leerzeichen oder \"-\" in\n\"Anführungszeichen\" setzen."),
              std::string::npos);
    EXPECT_EQ(windows.find('\''), std::string::npos);
}

// The Windows message box is narrow: a longer line would wrap there and break the columns.
TEST(UsageText, FitsANarrowMessageBox) {
    for (const UsageShell shell : kShells) {
        std::istringstream lines(usageText(shell));
        for (std::string line; std::getline(lines, line);) {
            // Counts characters, not bytes: in UTF-8 each continuation byte has 10 as its top two
            // bits, so the mask gives 0x80 and the byte is skipped. An "ü" is the bytes C3 BC and
            // counts once.
            const auto codePoints =
                std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
            EXPECT_LE(codePoints, 46) << line;
        }
    }
}

// The usage lists every sequence of the table once, with its name, and nothing else that looks
// like a sequence.
TEST(UsageText, ListsEveryControlSequenceOfTheTableWithItsName) {
    for (const UsageShell shell : kShells) {
        const std::string usage = usageText(shell);
        // The first group is the sequence, the second its name up to the end of the line. The
        // match stops before the next line break, because the following entry needs that one for
        // its own leading \n.
        const std::regex listed(R"(\n  (<![A-Za-z]+!>)  ([^\n]*))");
        std::vector<std::string> seen;
        for (std::sregex_iterator it(usage.begin(), usage.end(), listed), end; it != end; ++it) {
            seen.push_back((*it)[1]);
            const auto entry = std::find_if(
                kControlSequences.begin(), kControlSequences.end(),
                [&](const ControlSequence& sequence) { return sequence.written == seen.back(); });
            // ASSERT rather than EXPECT, because entry is dereferenced next and must not be the
            // end of the table. A failure leaves the whole test, including the other shell.
            ASSERT_NE(entry, kControlSequences.end()) << seen.back() << " is not in the table";
            EXPECT_EQ((*it)[2].str(), entry->usageName) << seen.back();
        }
        // Equal sizes rule out extra or repeated lines, and the count below names the sequence
        // that is missing or doubled.
        EXPECT_EQ(seen.size(), kControlSequences.size());
        for (const ControlSequence& sequence : kControlSequences) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), sequence.written), 1)
                << sequence.written;
        }
    }
}

// Each switch of the command line is described in its own line of the usage.
TEST(UsageText, DescribesEverySwitchOfTheSwitchTable) {
    for (const UsageShell shell : kShells) {
        const std::string usage = usageText(shell);
        for (const CommandLineSwitch& option : kCommandLineSwitches) {
            // The switch must start a line, as in "\n  -q  ", and also appear in the synopsis as
            // "[-q ", so either place fails on its own.
            const std::string line = "\n  -" + std::string(option.letter) + "  ";
            EXPECT_NE(usage.find(line), std::string::npos) << option.letter;
            const std::string synopsis = "[-" + std::string(option.letter) + " ";
            EXPECT_NE(usage.find(synopsis), std::string::npos) << option.letter;
        }
    }
}

TEST(VersionText, IsTheApplicationNameAndTheProgramsVersion) {
    ProgramInfo program;
    // Must not show up in the result: the version text uses the fixed application name, not this
    // field. The minor number 10 shows that the parts are printed as whole numbers.
    program.name = "umbenannt";
    program.major = 2;
    program.minor = 10;
    program.revision = 3;
    EXPECT_EQ(versionText(program), "trelvo 2.10.3");
    EXPECT_EQ(informationText(InformationRequest::Version, program, UsageShell::Posix),
              "trelvo 2.10.3");
    for (const UsageShell shell : kShells) {
        EXPECT_EQ(informationText(InformationRequest::Usage, program, shell), usageText(shell));
    }
}

TEST(InformationTitle, IsHilfeForTheUsageAndTheApplicationTitleForTheVersion) {
    EXPECT_EQ(informationTitle(InformationRequest::Usage), "Hilfe");
    EXPECT_EQ(informationTitle(InformationRequest::Version), "trelvo");
}

}  // namespace
}  // namespace trelvo
