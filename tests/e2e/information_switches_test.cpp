// "--help", "-?" and "--version" alone: the real executable, copied alone into a fresh folder,
// answers on standard output and writes no program file, with and without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/posix/emulated_command.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::ProgramRun;

// Only these two ends and one heading between them are compared, so the rest of the help can be
// reworded without touching the tests. The version below is compared whole, with its line end.
const std::string kUsageStart = "Aufruf: trelvo [-h 1] [-q QUELLE] [-z ZIEL]\n";
const std::string kUsageEnd = "(Linux) oder %APPDATA%\\trelvo (Windows).\n";
const std::string kVersion = "trelvo 2.0.3\n";

bool isUsage(const std::string& output) {
    return output.starts_with(kUsageStart) && output.ends_with(kUsageEnd) &&
           output.find("\nExit-Status (Kommandozeilenmodus):\n") != std::string::npos;
}

class InformationSwitches : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each starts with a folder that holds the
    // executable and nothing else. The listings below rely on that.
    InformationSwitches() { std::filesystem::copy_file(TRELVO_EXECUTABLE, folder.file("trelvo")); }
    ProgramRun trelvo(const std::vector<std::string>& arguments) {
        return testing::runProgram(folder.file("trelvo"), arguments);
    }

    testing::TempFolder folder;
};

TEST_F(InformationSwitches, AnswerOnStandardOutputAndWriteNoProgramFile) {
    const ProgramRun help = trelvo({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.standardError, "");
    EXPECT_TRUE(isUsage(help.standardOutput)) << help.standardOutput;

    const ProgramRun questionMark = trelvo({"-?"});
    EXPECT_EQ(questionMark.exitStatus, 0);
    // Equality with the checked output of "--help" carries its verdict over, so isUsage need not
    // run again.
    EXPECT_EQ(questionMark.standardOutput, help.standardOutput);

    const ProgramRun version = trelvo({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.standardError, "");
    EXPECT_EQ(version.standardOutput, kVersion);

    EXPECT_EQ(folder.listing(), "trelvo") << "no trelvo.ini, trelvo.log or editor.ini";
}

TEST_F(InformationSwitches, LeaveExistingProgramFilesAsTheyAre) {
    // The contents end in CRLF, and the comparison at the end includes those line ends.
    const std::vector<std::pair<std::string, std::string>> files{{"trelvo.ini", "suchen=Haus\r\n"},
                                                                 {"trelvo.log", "eine Zeile\r\n"},
                                                                 {"editor.ini", "txt;gedit\r\n"}};
    for (const auto& [name, bytes] : files) {
        folder.write(name, bytes);
    }
    for (const char* request : {"--help", "-?", "--version"}) {
        EXPECT_EQ(trelvo({request}).exitStatus, 0) << request;
    }
    // Looked at once after all three runs: a file that any of them added or removed shows here,
    // though not which run did it.
    EXPECT_EQ(folder.listing(), "editor.ini trelvo trelvo.ini trelvo.log");
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(folder.read(name), bytes) << name;
    }
}

// Everything else is the command line it always was: here window mode without a display.
TEST_F(InformationSwitches, WithMoreArgumentsAreParsedAsBefore) {
    // The first list names its type, from which the compiler takes the element type for the bare
    // braces after it. The cases are a word after the switch, the switch after another option,
    // other capitals and another spelling.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help", "x"}, {"-h", "1", "--help"}, {"--HELP"}, {"/?"}}) {
        const ProgramRun run = trelvo(arguments);
        EXPECT_EQ(run.standardOutput, "") << arguments.front();
        EXPECT_NE(run.exitStatus, 0) << arguments.front();
    }
    const ProgramRun run = trelvo({"--help", "x"});
    EXPECT_EQ(run.exitStatus, 5);
    EXPECT_NE(run.standardError.find("kann kein Fenster geöffnet werden"), std::string::npos)
        << run.standardError;
    // All five runs share the folder, and a start that fails with status 5 still leaves the three
    // files behind.
    EXPECT_EQ(folder.listing(), "editor.ini trelvo trelvo.ini trelvo.log")
        << "a start as always creates the program files";
}

TEST_F(InformationSwitches, StandardOutputThatCannotBeWrittenIsReported) {
    // The redirection needs a shell. The last "sh" becomes $0, so "$@" holds just the words
    // appended below, and "--help" follows them. Opening /dev/full succeeds and each write to it
    // fails for lack of space; exec makes the exit status the program's own.
    std::vector<std::string> shell = {"-c", "exec \"$@\" --help >/dev/full", "sh"};
    for (const std::string& part : testing::emulatedCommand(folder.file("trelvo"), {})) {
        shell.push_back(part);
    }
    const ProgramRun run = testing::runProgram("sh", shell);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardError,
              "trelvo: Fehler beim Schreiben der Hilfe in die Standardausgabe: Kein "
              "Speicherplatz auf dem Gerät\n");
    EXPECT_EQ(folder.listing(), "trelvo");
}

// The example commands of the usage: each line that begins with "trelvo", with the lines that a
// "\\" at its end carries on.
std::vector<std::string> exampleCommands(const std::string& usage) {
    std::vector<std::string> commands;
    std::istringstream lines(usage);
    // True while the line before ended in a backslash. It is set only after a line was stored, so
    // commands.back() has an element. For example, "  trelvo a \" followed by "  b" gives one
    // command of two lines.
    bool continued = false;
    for (std::string line; std::getline(lines, line);) {
        if (continued) {
            commands.back() += "\n" + line;
        } else if (line.starts_with("  trelvo ")) {
            commands.push_back(line);
        } else {
            // Reached only when nothing is being continued, so the flag is already false and can
            // stay as it is.
            continue;
        }
        continued = line.ends_with("\\");
    }
    return commands;
}

// An interactive bash, as the user types the help's example into it: "!" inside double quotes
// would be history and stop the line with "event not found".
TEST_F(InformationSwitches, EveryExampleOfTheHelpRunsInAnInteractiveBash) {
    const std::vector<std::string> examples = exampleCommands(trelvo({"--help"}).standardOutput);
    // Without an example the loop below would check nothing and still pass.
    ASSERT_FALSE(examples.empty()) << "the help shows no example";
    std::filesystem::create_directories(folder.file("bin"));
    // The examples call plain "trelvo", so a script of that name runs the copy. Single quotes keep
    // each word of the command whole, and "$@" passes the example's arguments on unchanged.
    std::string wrapper = "#!/bin/sh\nexec";
    for (const std::string& part : testing::emulatedCommand(folder.file("trelvo"), {})) {
        wrapper += " '" + part + "'";
    }
    folder.write("bin/trelvo", wrapper + " \"$@\"\n");
    std::filesystem::permissions(folder.file("bin/trelvo"), std::filesystem::perms::owner_all);
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        // An example rewrites datei.txt, so each one gets a new folder and the CRLF text again.
        std::filesystem::remove_all(folder.file("work"));
        std::filesystem::create_directories(folder.file("work"));
        folder.write("work/datei.txt", "eins\r\nzwei\r\n");
        // Without HISTFILE the shell saves no history when it ends. The example comes last, so the
        // status with which bash ends at the end of its input is the example's.
        folder.write("typed", "unset HISTFILE\ncd '" + folder.file("work") + "'\nPATH='" +
                                  folder.file("bin") + "':$PATH\n" + example + "\n");

        const ProgramRun run = testing::runProgram(
            "sh", {"-c", "exec bash --norc -i < \"$1\"", "sh", folder.file("typed")});

        // An interactive bash writes its prompts to standard error too, so that is searched for
        // the one message and not expected to be empty.
        EXPECT_EQ(run.standardError.find("event not found"), std::string::npos)
            << run.standardError;
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(folder.read("work/datei.txt"), "eins\nzwei\n");
    }
}

// With a display the program answers the same and opens no window.
TEST_F(InformationSwitches, WithADisplayAnswerTheSameAndOpenNoWindow) {
    const testing::XvfbDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    for (const char* request : {"--help", "-?", "--version"}) {
        // No window is searched for: that the program ends by itself with status 0 stands for it.
        // Its output is read only after that.
        testing::BackgroundProgram program(folder.file("trelvo"), {request}, display.name());
        // Only a guard against a program that waits: it answers at once.
        ASSERT_EQ(program.waitForExit(60), 0) << request << ": " << program.standardError();
        EXPECT_EQ(program.standardError(), "") << request;
        const std::string output = program.standardOutput();
        // The std::string makes this compare the text; two plain pointers would compare addresses.
        EXPECT_TRUE(request == std::string("--version") ? output == kVersion : isUsage(output))
            << request << ": " << output;
    }
    EXPECT_EQ(folder.listing(), "trelvo");
}

}  // namespace
}  // namespace trelvo
