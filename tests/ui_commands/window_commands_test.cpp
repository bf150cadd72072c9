/*
 * Runs the commands of the window against field texts kept in memory, with scripted message boxes,
 * file dialogs and program starts in place of real ones. A test queues the answers or boxes it
 * expects, calls the command, then compares fields, recorded dialogs or recorded starts. The
 * expectation goes in before the call because the command asks its dialog while it runs. Two
 * further groups compare the info and help texts with the version numbers and with the tables of
 * switches and control sequences.
 */
#include "ui/commands/window_commands.h"

#include <gtest/gtest.h>

#include "core/control_sequences.h"
#include "core/memory_job_fields.h"
#include "startup/command_line_switches.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_services.h"

namespace trelvo {
namespace {

using testing::RecordingStarter;

class WindowCommandsTest : public ::testing::Test {
  protected:
    // The platform member is already built when this body runs; the commands see the folder set
    // here because the platform looks at the services' program data, not at an earlier copy.
    WindowCommandsTest() {
        // A program folder of a POSIX system, whatever system the test runs on.
        services.program.folder = "/opt/mein trelvo";
        services.program.separator = '/';
        session.lastPath = "/home/anna/Texte";
    }
    testing::ScriptedServices services;
    testing::NativeFileSystem files;
    Platform platform = services.with(files);
    MemoryJobFields fields;
    SessionValues session;
};

TEST_F(WindowCommandsTest, SwapTwiceRestoresBothTexts) {
    fields.setText(Field::Search, "a");
    swapTexts(fields);
    EXPECT_EQ(fields.text(Field::Search), "");
    EXPECT_EQ(fields.text(Field::Replace), "a");
    swapTexts(fields);
    EXPECT_EQ(fields.text(Field::Search), "a");
    EXPECT_EQ(fields.text(Field::Replace), "");
    EXPECT_EQ(fields.text(Field::Status), "") << "the status line is not touched";
}

TEST_F(WindowCommandsTest, FileDialogsShareOneNameAndTakeItEvenWhenCancelled) {
    auto& dialog = services.fileDialog;
    fields.setText(Field::Source, "alt");
    // std::nullopt plays the cancelled dialog. The field's old "alt" is not kept: the command
    // writes the shared name, which is still empty, into both fields.
    dialog.answer(std::nullopt);
    chooseSourceFile(fields, session, platform);
    EXPECT_EQ(fields.text(Field::Source), "") << "a cancel before any choice empties both";
    EXPECT_EQ(fields.text(Field::Target), "");
    EXPECT_EQ(fields.text(Field::Status), "Status: Quelldatei geöffnet");
    EXPECT_EQ(fields.statusToolTip(), "Status: Quelldatei geöffnet");

    dialog.answer("/home/anna/ziel.txt");
    chooseTargetFile(fields, session, platform);
    // Choosing a target writes the target field alone; the source stays as empty as the first
    // cancel left it.
    EXPECT_EQ(fields.text(Field::Source), "");
    EXPECT_EQ(fields.text(Field::Target), "/home/anna/ziel.txt");
    EXPECT_EQ(fields.text(Field::Status), "Status: Zieldatei geöffnet");

    dialog.answer(std::nullopt);
    chooseSourceFile(fields, session, platform);
    EXPECT_EQ(fields.text(Field::Source), "/home/anna/ziel.txt") << "the target's name stays";
    EXPECT_EQ(fields.text(Field::Target), "/home/anna/ziel.txt");

    dialog.answer("/home/anna/neu.txt");
    chooseSourceFile(fields, session, platform);
    EXPECT_EQ(fields.text(Field::Target), "/home/anna/neu.txt") << "a new source is the target";

    ASSERT_EQ(dialog.shown.size(), 4u);
    for (const auto& shown : dialog.shown) {
        EXPECT_EQ(shown.filter, "Alle Dateien (*.*)|*.*");
        // The start folder stays the session's last path although files in "/home/anna" were
        // chosen in between.
        EXPECT_EQ(shown.initialFolder, "/home/anna/Texte");
    }
    EXPECT_FALSE(dialog.shown[0].save);
    EXPECT_TRUE(dialog.shown[1].save);
    EXPECT_EQ(dialog.shown[2].nameShown, "/home/anna/ziel.txt");
}

TEST_F(WindowCommandsTest, HelpHasTwelveLinesJoinedByLineFeedCarriageReturn) {
    const std::string text = helpText();
    std::size_t breaks = 0;
    // Stepping on by 2 skips the whole pair, so that the blank line "\n\r\n\r" counts as two
    // breaks; twelve lines have eleven between them.
    for (std::size_t at = text.find("\n\r"); at != std::string::npos;
         at = text.find("\n\r", at + 2)) {
        ++breaks;
    }
    EXPECT_EQ(breaks, 11u);
    std::string withoutBreaks = text;
    // Erasing shifts the rest, so the search begins at the front again until no pair is left; a
    // lone CR or LF would survive for the check below.
    for (auto at = withoutBreaks.find("\n\r"); at != std::string::npos;
         at = withoutBreaks.find("\n\r")) {
        withoutBreaks.erase(at, 2);
    }
    EXPECT_EQ(withoutBreaks.find_first_of("\r\n"), std::string::npos) << "no other breaks";
    EXPECT_EQ(text.substr(0, 26), "Angabe von Steuerzeichen:\n");
    EXPECT_NE(text.find("<!LiF!> = LineFeed\n\r\n\rCommandline Parameter:"), std::string::npos);
    EXPECT_NE(text.find("\n\r-h = GUI oder CLI Modus: 0=GUI, 1=CLI, wird kein \"-h \" angegeben, "
                        "automatisch GUI Modus"),
              std::string::npos);
    EXPECT_NE(text.back(), '\r');

    services.dialogs.expect({text, "Hilfe", Icon::Information, Buttons::Ok});
    showHelp(platform);
}

TEST_F(WindowCommandsTest, BoxesOfInfoAndDoubleClick) {
    services.dialogs.expect({infoText(services.program), "INFO:", Icon::Information, Buttons::Ok});
    showInfo(platform);
    EXPECT_EQ(infoText(services.program).substr(0, 16), "Trelvo V 2.0.3\n\r");
    services.dialogs.expect({"Autsch!", "", Icon::Critical, Buttons::Ok});
    answerDoubleClick(platform);
}

// The whole text of the box: the version line, LF CR, the credit line, and nothing after it.
TEST(InfoText, IsTheVersionAndTheCreditLine) {
    struct Case {
        int major, minor, revision;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{
             {2, 0, 3, "Trelvo V 2.0.3\n\rVon den Entwicklern von trelvo, frei zu verwenden."},
             {12, 0, 345,
              "Trelvo V 12.0.345\n\rVon den Entwicklern von trelvo, frei zu verwenden."},
         }) {
        ProgramInfo program;
        program.major = c.major;
        program.minor = c.minor;
        program.revision = c.revision;
        EXPECT_EQ(infoText(program), c.text);
    }
}

// The window's help names each switch of the command line in a line of its own.
TEST(HelpText, NamesEverySwitchOfTheSwitchTable) {
    const std::string text = helpText();
    for (const CommandLineSwitch& option : kCommandLineSwitches) {
        // The break in front and the " = " behind pin the switch to the start of a line; its
        // mention inside another line's text does not count.
        EXPECT_NE(text.find("\n\r-" + std::string(option.letter) + " = "), std::string::npos)
            << option.letter;
    }
}

// The window's help lists the control sequences of the table, in its order, each with its name.
TEST(HelpText, ListsTheControlSequencesOfTheTable) {
    std::string listed = "Angabe von Steuerzeichen:";
    for (const ControlSequence& sequence : kControlSequences) {
        listed +=
            "\n\r" + std::string(sequence.written) + " = " + std::string(sequence.windowHelpName);
    }
    // rfind with position 0 tries the front alone, so the result is 0 or npos: the list must open
    // the help and be followed directly by the parameters' heading.
    EXPECT_EQ(helpText().rfind(listed + "\n\r\n\rCommandline Parameter:", 0), 0u);
}

TEST_F(WindowCommandsTest, EditorMapLogAndWebPageOpenWithTheirPathAsOneArgument) {
    viewEditorMap(platform);
    viewLog(platform);
    openWebPage(platform);
    // Comparing the whole list also fixes the order and number of starts. The blank in "mein
    // trelvo" reaches the program inside one argument, without quotes added.
    EXPECT_EQ(services.programs.starts,
              (std::vector<RecordingStarter::Start>{{"notepad.exe", "/opt/mein trelvo/editor.ini"},
                                                    {"notepad.exe", "/opt/mein trelvo/trelvo.log"},
                                                    {"explorer.exe", kWebAddress}}));
}

TEST_F(WindowCommandsTest, FailedStartIsToldInAMessageBox) {
    // The starter refuses the program with this name; unless a test sets others, it reports number
    // 2 and "kein Editor gefunden".
    services.programs.failing = "notepad.exe";
    services.dialogs.expect(
        {"Das Programm \"notepad.exe\" konnte nicht gestartet werden für "
         "\"/opt/mein trelvo/trelvo.log\": Fehler 2 (kein Editor gefunden).",
         "Fehler", Icon::Critical, Buttons::Ok});
    viewLog(platform);
}

TEST_F(WindowCommandsTest, ADesktopThatCannotOpenTheFileIsToldWithItsReason) {
    services.programs.failing = "notepad.exe";
    services.programs.errorNumber = 3;
    services.programs.reason = "xdg-open: Kein Programm zum Öffnen gefunden";
    // Both commands must report through the same text, with just the file name differing; each
    // round queues its box before it runs its command.
    for (const bool log : {true, false}) {
        const std::string file = log ? "trelvo.log" : "editor.ini";
        services.dialogs.expect(
            {"Das Programm \"notepad.exe\" konnte nicht gestartet werden für "
             "\"/opt/mein trelvo/" +
                 file +
                 "\": Fehler 3 (xdg-open: Kein Programm zum Öffnen "
                 "gefunden).",
             "Fehler", Icon::Critical, Buttons::Ok});
        log ? viewLog(platform) : viewEditorMap(platform);
    }
}

}  // namespace
}  // namespace trelvo
