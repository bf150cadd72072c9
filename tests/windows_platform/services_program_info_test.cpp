/*
 * Checks how the program's name, folder, version and raw arguments are found.
 * argumentsAfterProgramName is tested directly with a table of command lines. For the rest, infoOf
 * copies this test program under another name and runs the copy with kChildModeVariable set, so
 * that it writes its own windowsProgramInfo to a file which the test reads back. moduleFileVersion
 * is tried on files that have no version to give.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_program_info.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_e2e/child_process.h"
#include "tests/windows_platform/services_child_mode.h"
#include "tests/windows_platform/services_test_files.h"

namespace trelvo {
namespace {

// One command line and what must remain of it; name becomes the last part of the test's name.
struct AfterNameCase {
    const wchar_t* name;
    const wchar_t* commandLine;
    const wchar_t* arguments;
};

class ArgumentsAfterProgramName : public ::testing::TestWithParam<AfterNameCase> {};

TEST_P(ArgumentsAfterProgramName, LeaveTheRestAsItStands) {
    EXPECT_EQ(std::wstring(argumentsAfterProgramName(GetParam().commandLine)),
              GetParam().arguments);
}

// A name that starts with a quote ends at the next quote, any other at the first blank or tab.
// Quotes further inside do not protect a blank: C:\t"x y"\trelvo.exe ends after x, so the rest
// starts with y". A quote that is never closed leaves no arguments.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentsAfterProgramName,
    ::testing::Values(
        AfterNameCase{L"Plain", L"trelvo.exe -h 1 -q a.txt", L"-h 1 -q a.txt"},
        AfterNameCase{L"QuotedNameWithBlanks",
                      LR"("C:\Program Files\trelvo\trelvo.exe" -q "C:\a b.txt")",
                      LR"(-q "C:\a b.txt")"},
        // The blanks and tabs between the name and the first switch are Windows' separator.
        AfterNameCase{L"BlanksAndTabsAfterTheName", L"trelvo.exe \t  -s x", L"-s x"},
        AfterNameCase{L"TabEndsTheName", L"trelvo.exe\t-h 1", L"-h 1"},
        // Inside the arguments, blanks and quotes are the parser's: none is touched.
        AfterNameCase{L"InnerAndTrailingBlanksStay", LR"(trelvo -s "  a  "   -e b   )",
                      LR"(-s "  a  "   -e b   )"},
        AfterNameCase{L"SwitchRightAfterTheClosingQuote", LR"("C:\t\trelvo.exe"-q a)", L"-q a"},
        AfterNameCase{L"QuoteInsideAnUnquotedName", LR"(C:\t"x y"\trelvo.exe -q a)",
                      LR"(y"\trelvo.exe -q a)"},
        AfterNameCase{L"NameAlone", L"trelvo.exe", L""},
        AfterNameCase{L"NameAndBlanks", L"trelvo.exe   ", L""},
        AfterNameCase{L"UnclosedQuote", LR"("C:\t\trelvo.exe -h 1)", L""},
        AfterNameCase{L"Empty", L"", L""}),
    [](const auto& info) {
        std::string name;
        for (const wchar_t* c = info.param.name; *c != 0; ++c) {
            // GoogleTest takes names as narrow text made of letters and digits. The names in the
            // table are plain ASCII, so the cast loses nothing.
            name += static_cast<char>(*c);
        }
        return name;
    });

class ProgramInfoOfAChild : public ::testing::Test {
  protected:
    // This test program copied under another name, started with a command line exactly as
    // given; it writes what windowsProgramInfo() tells it.
    std::string infoOf(const std::wstring& copyName, const std::wstring& arguments) {
        const std::filesystem::path copy = folder.path() / copyName;
        // The copy runs under the given file name, which is what the child must report as its own.
        std::filesystem::copy_file(testing::ownExecutable(), copy);
        const std::wstring record = (folder.path() / L"info.txt").wstring();
        testing::ChildOptions options;
        // The variable is set for the child, which finds in it both its job and the path to write
        // to.
        options.environment = {{testing::kChildModeVariable, L"info|" + record}};
        // Nothing is put between the quoted path and arguments, so the caller supplies the blanks
        // and can test how many are dropped.
        const testing::ChildRun run =
            testing::runChild(copy.wstring(), L"\"" + copy.wstring() + L"\"" + arguments, options);
        EXPECT_TRUE(run.started) << run.startError;
        EXPECT_EQ(run.exitCode, 0u);
        // A child that wrote nothing gives this text, so the comparison fails with a readable
        // message.
        return testing::readWholeFile(record).value_or("(no record)");
    }

    testing::TempFolder folder;
};

TEST_F(ProgramInfoOfAChild, NamesItsOwnFileAndFolderAndKeepsTheRawArguments) {
    const std::string folderText = narrow(folder.path().wstring());
    const std::string info =
        infoOf(L"anders benannt.exe", LR"(   -s "a  ""b""  c" -q  x.txt -e -  )");
    // The lines are name, folder, a backslash, version and arguments. The three blanks before -s
    // are gone, while the doubled quotes, the inner blanks and the two at the end are kept.
    EXPECT_EQ(info, "anders benannt\n" + folderText + "\n\\\n7.8.9\n" +
                        R"(-s "a  ""b""  c" -q  x.txt -e -  )" + "\n")
        << "a program without VERSIONINFO takes the build's numbers";
}

TEST_F(ProgramInfoOfAChild, NonAsciiNamesArriveAsUtf8) {
    // The Polish letter U+0142 is missing from the Western European code page, so a detour through
    // that code page would lose it.
    const std::string info = infoOf(L"K\u00E4se\u0142.exe", L" -s \u00C4rger \u20AC");
    EXPECT_EQ(info.substr(0, info.find('\n')), "K\xC3\xA4se\xC5\x82");
    EXPECT_NE(info.find("\n-s \xC3\x84rger \xE2\x82\xAC\n"), std::string::npos) << info;
}

TEST(ModuleFileVersion, IsMissingInAProgramWithoutVersionInfo) {
    EXPECT_FALSE(moduleFileVersion(testing::ownExecutable()).has_value());
    // A file that does not exist gives the same empty result as one without a version.
    EXPECT_FALSE(moduleFileVersion(L"C:\\gibt\\es\\nicht.exe").has_value());
}

}  // namespace
}  // namespace trelvo
