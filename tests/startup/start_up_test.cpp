/*
 * Runs startUp and shutDown on a temporary program folder with real files and scripted message
 * boxes, and checks what reaches the fields, the session, the disk and the exit status. Stored
 * settings go into the fields first in effect, and values from the command line override them. A
 * command line with "-h 1" also runs the job during start-up, so its outcome is in the result.
 * Without it the result has no outcome, and a test may go on to edit fields and call shutDown,
 * which writes the settings back. Tests of pure functions stand at the end and need no fixture.
 */
#include "startup/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>

#include "core/memory_job_fields.h"
#include "platform/shared/program_file_limit.h"
#include "startup/exit_status.h"
#include "tests/support/current_folder.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

// The order of the members matters: dialogs and program are references into services, and platform
// is built from services and files, so those two must be declared before it. The tests set the
// folder and the command line in program after platform is built, and rely on start-up seeing the
// later values.
class StartUpTest : public ::testing::Test {
  protected:
    StartUpTest() { program.folder = folder.path().string(); }
    // Stores the text in program and also passes it on already split, so both say the same. The
    // boxes are verified right after start-up, so a test must call dialogs.expect before start.
    StartUpResult start(const std::string& commandLine) {
        program.commandLine = commandLine;
        const StartUpResult result =
            startUp(fields, session, platform, splitCommandLine(commandLine), warnings);
        dialogs.verify();
        return result;
    }

    testing::TempFolder folder;
    testing::NativeFileSystem files;
    testing::ScriptedServices services;
    testing::ScriptedDialogs& dialogs = services.dialogs;
    ProgramInfo& program = services.program;
    MemoryJobFields fields;
    SessionValues session;
    std::ostringstream warnings;
    Platform platform = services.with(files);
};

// With no settings file and no switches the defaults stand, and both files are in the folder as
// soon as start-up is over, without a shutDown.
TEST_F(StartUpTest, FirstStartCreatesTheSettingsFileAndTheEditorMap) {
    const StartUpResult result = start("");
    EXPECT_FALSE(result.runOutcome) << "window mode";
    // The key "bestätigung" has an umlaut, so the expected text goes through programFileBytes and
    // is not compared as UTF-8.
    EXPECT_EQ(
        folder.read("trelvo.ini"),
        testing::programFileBytes("suchen=\r\nersetzen=\r\nbestätigung=1\r\nletzterpfad=c:\r\n"));
    EXPECT_EQ(files.readLines(folder.file("editor.ini")).size(), 9u);
    EXPECT_EQ(fields.caption(), "trelvo 2.0.3");
    EXPECT_EQ(fields.text(Field::Search), "");
    EXPECT_EQ(fields.text(Field::Source), "");
    EXPECT_EQ(fields.text(Field::Target), "");
    EXPECT_EQ(fields.confirmation(), 1);
    EXPECT_EQ(session.lastPath, "c:");
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(StartUpTest, CommandLineValuesTakePrecedenceOverTheSettings) {
    folder.write("trelvo.ini",
                 testing::programFileBytes("suchen=alt\r\nersetzen=neu\r\nbestätigung=0\r\n"));
    // Of the stored texts only "alt" is replaced, by the "x" of -s. The confirmation has no switch
    // here and stays at the stored 0, not the default 1.
    start("-q a.txt -s x");
    EXPECT_EQ(fields.text(Field::Source), "a.txt");
    EXPECT_EQ(fields.text(Field::Target), "a.txt") << "the target is the source without -z";
    EXPECT_EQ(fields.text(Field::Search), "x");
    EXPECT_EQ(fields.text(Field::Replace), "neu") << "no -e: the stored replace text";
    EXPECT_EQ(fields.confirmation(), 0);
}

TEST_F(StartUpTest, CommandLineModeRunsAtOnceAndNeverWritesTheSettings) {
    // The file holds just two of the four lines that a write-back produces, so writing it at all
    // would show up in the comparison at the end. The search and replace texts of the run come
    // from here, since the command line gives neither.
    folder.write("trelvo.ini", "suchen=Haus\r\nersetzen=Hof\r\n");
    folder.write("a.txt", "Haus");
    const StartUpResult result = start("-h 1 -q \"" + folder.file("a.txt") + "\"");
    ASSERT_TRUE(result.runOutcome);
    EXPECT_EQ(*result.runOutcome, RunOutcome::Completed);
    EXPECT_EQ(folder.read("a.txt"), "Hof");
    EXPECT_EQ(folder.read("trelvo.ini"), "suchen=Haus\r\nersetzen=Hof\r\n");
}

TEST_F(StartUpTest, CommandLineModeReturnsEarlyEnds) {
    // Without -q there is no source, so the run ends with a box before any work, and start-up
    // hands its outcome on instead of treating it as an error of its own.
    dialogs.expect({"Datei nicht gefunden!", "Fehler", Icon::Critical, Buttons::Ok});
    const StartUpResult result = start("-h 1");
    EXPECT_EQ(result.runOutcome, RunOutcome::SourceNotFound);
    EXPECT_EQ(exitStatusFor(*result.runOutcome), 3);
}

// Start-up takes the command line as the program split it when it chose the mode: the text is
// not split again, so a text that says something else has no say.
TEST_F(StartUpTest, TakesTheCommandLineAsSplitOnceAndReturnsTheRunsCount) {
    folder.write("a.txt", "Haus und Haus");
    // The text left in program names a missing file and another search text. If start-up split it
    // again, there would be no run on a.txt and the count below could not be 2.
    program.commandLine = "-q \"" + folder.file("fehlt.txt") + "\" -s Garten";
    const CommandLineSplit split =
        splitCommandLine("-h 1 -q \"" + folder.file("a.txt") + "\" -s Haus -e Hof");
    const StartUpResult result = startUp(fields, session, platform, split, warnings);
    // The test calls startUp itself, because start would split the same text it stores, so it must
    // also verify the boxes itself.
    dialogs.verify();
    EXPECT_EQ(result.runOutcome, RunOutcome::Completed);
    EXPECT_EQ(result.replacements, 2);
    EXPECT_EQ(folder.read("a.txt"), "Hof und Hof");
}

// The command line's texts stay as they were given; the bytes the run expanded are its own.
TEST_F(StartUpTest, CommandLineTextsAndTheRunsExpandedTextsAreKeptApart) {
    folder.write("a.txt", "a\tb");
    // The marks become one byte each during the run: the tab in "a\tb" is found and a line feed
    // takes its place.
    start("-h 1 -q \"" + folder.file("a.txt") + "\" -s <!Tab!> -e <!LiF!>");
    EXPECT_EQ(session.commandLine.searchText, "<!Tab!>");
    EXPECT_EQ(session.commandLine.replaceText, "<!LiF!>");
    EXPECT_EQ(session.lastRun.search, "\t");
    EXPECT_EQ(session.lastRun.replace, "\n");
    EXPECT_EQ(folder.read("a.txt"), "a\nb");
}

TEST_F(StartUpTest, UnrecognisedSwitchIsShownAndLoggedAndEndsTheParse) {
    // The box quotes the value behind the unknown switch, "b", and not the switch "-x".
    dialogs.expect({"Fehler in Commandlineparameter 'b'", "trelvo", Icon::None, Buttons::Ok});
    start("-q a -x b -z c");
    EXPECT_EQ(fields.text(Field::Source), "a");
    // The parse stopped at -x, so the target falls back to the source as if -z had not been given.
    EXPECT_EQ(fields.text(Field::Target), "a") << "-z c was not examined";
    EXPECT_EQ(folder.read("trelvo.log"),
              "21.12.2024 14:03:05 | Fehler in Commandlineparameter 'b'\r\n");
}

// A command line that was not read to its end: the switches after the stop never counted, so
// the job they describe is not the one that would run. With "Haus" stored as the search text
// and nothing as the replace text, such a run would delete every "Haus".
struct UnreadLineCase {
    // Becomes the last part of the test's name, for which GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    std::string commandLine;  // "{src}" stands for the source, "{dir}" for its folder
    std::string box;          // the one box shown
    std::string logged;       // the log's content behind the time stamp, or empty: no log
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of
// UnreadLineCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const UnreadLineCase& row, std::ostream* out) {
    *out << row.name;
}

// Begins with the quotation mark that closes the quoted rest of the line: a case puts the part
// that could not be read in front, as in 'ab "-eHof'.
const std::string kUnreadText =
    "\" kann die Kommandozeile nicht gelesen werden.\r\nEin Schalter ist \"-\", ein Buchstabe, "
    "ein Leerzeichen und sein Wert; ein Anführungszeichen braucht sein Gegenstück.\r\nEs wurde "
    "nichts ausgeführt.";

// StartUpTest is a plain fixture without a parameter, so the parameter comes in through
// WithParamInterface and the members of the fixture can be used as they are.
class CommandLineModeOnAnUnreadLine : public StartUpTest,
                                      public ::testing::WithParamInterface<UnreadLineCase> {
  protected:
    // Puts the real paths into a case's command line. The cases are built before a fixture and its
    // folder exist, so they can hold only the marks.
    std::string filled(std::string text) const {
        for (const auto& [mark, value] :
             {std::pair<std::string, std::string>{"{src}", folder.file("a.txt")},
              {"{dir}", folder.file("")}}) {
            // Each search starts again at the beginning of the text, so the loop ends only if the
            // value does not contain its own mark.
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
                text.replace(at, mark.size(), value);
            }
        }
        return text;
    }
};

TEST_P(CommandLineModeOnAnUnreadLine, ShowsOneBoxAndOpensNoFileForARun) {
    folder.write("trelvo.ini", "suchen=Haus\r\nersetzen=\r\n");
    folder.write("a.txt", "Haus und Haus");
    // This is the one box expected, so a box from a run, such as the one for a missing source,
    // would fail the test.
    dialogs.expect({GetParam().box, "trelvo", Icon::None, Buttons::Ok});
    const StartUpResult result = start(filled(GetParam().commandLine));
    EXPECT_TRUE(result.commandLineMode());
    EXPECT_FALSE(result.runOutcome) << "nothing ran";
    // The overload that takes the whole result is needed here, as there is no outcome to pass:
    // command-line mode without a run gives 6.
    EXPECT_EQ(exitStatusFor(result), 6);
    EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
    // The full listing also shows that no target such as "liste" or "b.txt" and no temporary file
    // was left behind. The editor map is created even on this path.
    EXPECT_EQ(folder.listing(), GetParam().logged.empty()
                                    ? "a.txt editor.ini trelvo.ini"
                                    : "a.txt editor.ini trelvo.ini trelvo.log");
    if (!GetParam().logged.empty()) {
        EXPECT_EQ(folder.read("trelvo.log"), "21.12.2024 14:03:05 | " + GetParam().logged + "\r\n");
    }
}

// The first four lines stop at an unknown switch, which is logged, with " | " in the log where the
// box has a line break. The last three break the form of a switch and its value, and leave no log.
// Switches are case-sensitive: "-E" is unknown although "-e" is the replace text. An unquoted
// "liste-neu.txt" is cut at its dash, so "-neu.txt" is taken for a switch with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineModeOnAnUnreadLine,
    ::testing::Values(
        UnreadLineCase{"UnknownSwitch", "-h 1 -q \"{src}\" -s Haus -E Hof",
                       "Fehler in Commandlineparameter 'Hof'",
                       "Fehler in Commandlineparameter 'Hof'"},
        UnreadLineCase{
            "UnknownSwitchBeforeAMissingSource", "-h 1 -q \"{dir}fehlt.txt\" -x Hof -s Haus",
            "Fehler in Commandlineparameter 'Hof'", "Fehler in Commandlineparameter 'Hof'"},
        UnreadLineCase{"UnknownSwitchWithAnEmptyValue", "-h 1 -q \"{src}\" -s Haus -x -e Hof",
                       "Fehler in Commandlineparameter ''\r\nUnbekannter Schalter: -x",
                       "Fehler in Commandlineparameter '' | Unbekannter Schalter: -x"},
        UnreadLineCase{"DashInAnUnquotedTarget",
                       "-h 1 -q \"{src}\" -z liste-neu.txt -s Haus -e Hof",
                       "Fehler in Commandlineparameter ''\r\nUnbekannter Schalter: -neu.txt",
                       "Fehler in Commandlineparameter '' | Unbekannter Schalter: -neu.txt"},
        UnreadLineCase{"LetterAgainstItsValue", "-h 1 -q \"{src}\" -s Haus -eHof",
                       "Fehler in Commandlineparameter: ab \"-eHof" + kUnreadText, ""},
        UnreadLineCase{"SwitchWithoutAValueAtTheEnd", "-h 1 -q \"{src}\" -s Haus -e",
                       "Fehler in Commandlineparameter: ab \"-e" + kUnreadText, ""},
        UnreadLineCase{"QuoteLeftOpen", "-h 1 -q \"{src}\" -s Haus -e \"Hof -z b.txt",
                       "Fehler in Commandlineparameter: ab \"-e \"Hof -z b.txt" + kUnreadText, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same kind of mistake as "LetterAgainstItsValue", but without "-h 1" nothing would run, so
// the fields read before the stop are kept for the user to see.
TEST_F(StartUpTest, WindowModeOnAnUnreadLineShowsWhatWasReadAndNoBox) {
    const StartUpResult result = start("-q a.txt -s Haus -eHof");
    EXPECT_FALSE(result.commandLineMode());
    EXPECT_EQ(fields.text(Field::Source), "a.txt");
    EXPECT_EQ(fields.text(Field::Search), "Haus");
    EXPECT_EQ(fields.text(Field::Replace), "");
}

TEST_F(StartUpTest, UnwritableProgramFolderStillStarts) {
    // This folder does not exist, so neither the settings nor the editor map can be written. Both
    // failures go to the warnings stream and not to a box.
    program.folder = folder.file("fehlt");
    // The box has nothing to do with the folder: it comes from the blank in front of "-q" in the
    // command line below.
    dialogs.expect({"Fehler in Commandlineparameter ''", "trelvo", Icon::None, Buttons::Ok});
    const StartUpResult result = start(" -q a");
    EXPECT_FALSE(result.runOutcome);
    EXPECT_NE(warnings.str().find("trelvo.ini"), std::string::npos);
    EXPECT_NE(warnings.str().find("editor.ini"), std::string::npos);
}

// Two settings lines, then a line that fits no key, up to `size` bytes.
std::string settingsOfSize(std::size_t size) {
    std::string bytes = testing::programFileBytes("suchen=alt\r\nbestätigung=0\r\n");
    // Pads the text with one long last line. The size must be at least the length of the two
    // settings lines, or resize would cut them off.
    bytes.resize(size, '#');
    return bytes;
}

TEST_F(StartUpTest, SettingsFileOfTheLargestSizeIsRead) {
    // The limit is inclusive: a file of exactly this many bytes is still read.
    folder.write("trelvo.ini", settingsOfSize(kMaxProgramFileBytes));
    start("");
    EXPECT_EQ(fields.text(Field::Search), "alt");
    EXPECT_EQ(fields.confirmation(), 0);
    EXPECT_EQ(warnings.str(), "");
}

// More than a settings file can hold: it is no settings file, and the program starts as
// without one.
TEST_F(StartUpTest, SettingsFileOverTheLargestSizeIsWarnedOfAndTheDefaultsStand) {
    folder.write("trelvo.ini", settingsOfSize(kMaxProgramFileBytes + 1));
    start("");
    EXPECT_EQ(warnings.str(), "Warnung: Die Datei \"" + folder.file("trelvo.ini") +
                                  "\" kann nicht zum Lesen geöffnet werden: Die Datei ist größer "
                                  "als 16 MiB und kann keine Programmdatei sein.\n");
    EXPECT_EQ(fields.text(Field::Search), "");
    // The file stores 0, so the 1 shows that not even its valid first lines were used.
    EXPECT_EQ(fields.confirmation(), 1);
    EXPECT_EQ(folder.read("trelvo.ini").size(), kMaxProgramFileBytes + 1) << "left as it was";
}

TEST_F(StartUpTest, ShutDownWritesTheFourLinesWithTheSourceFolder) {
    // The line without a key is dropped on writing, and the stored "/x" gives way to the folder of
    // the source.
    folder.write("trelvo.ini", "zeile ohne schluessel\r\nletzterpfad=/x\r\n");
    start("");
    fields.setText(Field::Search, "a b");
    const std::string texts = folder.file("Texte");
    // The separator must be the system's own, as shutDown cuts the folder off there. The test
    // never creates "Texte", so the folder need not exist to be remembered.
    fields.setText(Field::Source, texts + testing::kNativeSeparator + "brief.txt");
    shutDown(fields, session, platform);
    EXPECT_EQ(folder.read("trelvo.ini"),
              testing::programFileBytes(
                  "suchen=a b\r\nersetzen=\r\nbestätigung=1\r\nletzterpfad=" + texts + "\r\n"));
}

// "-q brief.txt" from the folder a batch file or a terminal works in: the folder is that one.
TEST_F(StartUpTest, ShutDownRemembersTheAbsoluteFolderOfARelativeSource) {
    const std::string texte = folder.file("Texte");
    std::filesystem::create_directory(texte);
    // A local of the test body, so it is destroyed before the fixture's folder and the process has
    // left that folder by then.
    const testing::InCurrentFolder inFolder(texte);
    // The current folder as the system gives it (on Linux through any link to it).
    const std::u8string current = std::filesystem::current_path().u8string();
    // u8string yields char8_t characters, which do not convert to std::string, so the bytes are
    // copied one by one.
    const std::string here(current.begin(), current.end());
    start("-q brief.txt");
    shutDown(fields, session, platform);
    EXPECT_EQ(session.lastPath, here);
    EXPECT_NE(folder.read("trelvo.ini").find("letzterpfad=" + here + "\r\n"), std::string::npos)
        << folder.read("trelvo.ini");

    // "..\a.txt" or "../a.txt" seen from "Texte" lies in the folder above, so the expected path is
    // the current one without its last part.
    fields.setText(Field::Source, std::string("..") + testing::kNativeSeparator + "a.txt");
    shutDown(fields, session, platform);
    EXPECT_EQ(session.lastPath, here.substr(0, here.rfind(testing::kNativeSeparator)));
}

// The separator itself is not part of the result, so "D:\a.txt" gives "D:" and "/b.txt" gives an
// empty folder. A source without the separator gives "C:", and so does "C:\x\a.txt" when the
// separator is "/", because its backslashes are then ordinary characters.
TEST(FolderOfSource, IsCutAtTheLastSeparator) {
    struct Case {
        const char* source;
        char separator;
        const char* folder;
    };
    for (const Case& c :
         {Case{"C:\\Daten\\a.txt", '\\', "C:\\Daten"}, Case{"D:\\a.txt", '\\', "D:"},
          Case{"a.txt", '\\', "C:"}, Case{"", '\\', "C:"},
          Case{"\\\\server\\share\\a.txt", '\\', "\\\\server\\share"}, Case{"\\a.txt", '\\', ""},
          Case{"/home/a/b.txt", '/', "/home/a"}, Case{"/b.txt", '/', ""},
          Case{"C:\\x\\a.txt", '/', "C:"}}) {
        EXPECT_EQ(folderOfSource(c.source, c.separator), c.folder) << c.source;
    }
}

TEST(ExitStatus, IsZeroOnlyForACompleteRun) {
    EXPECT_EQ(exitStatusFor(RunOutcome::Completed), 0);
    // The outcomes are listed by hand, so a new one is checked only once it is added here.
    for (RunOutcome outcome :
         {RunOutcome::Failed, RunOutcome::SearchTooLong, RunOutcome::ReplaceTooLong,
          RunOutcome::SourceNotFound, RunOutcome::Aborted, RunOutcome::LargeSourceDeclined}) {
        EXPECT_NE(exitStatusFor(outcome), 0);
    }
}

}  // namespace
}  // namespace trelvo
