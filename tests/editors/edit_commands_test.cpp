/*
 * Checks which program a click on an edit button starts and with what path, and what the user and
 * the log are told when the start fails. Each test writes a map to editor.ini in a temporary
 * folder, fills the job fields in memory and calls edit(), which runs editFile against scripted
 * services. Program starts are recorded and dialogs must be announced beforehand, while files are
 * really written, so trelvo.log can be read back from the same folder.
 */
#include "editors/edit_commands.h"

#include <gtest/gtest.h>

#include "core/memory_job_fields.h"
#include "tests/support/native_file_system.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using Start = testing::RecordingStarter::Start;

class EditCommandsTest : public ::testing::Test {
  protected:
    EditCommandsTest() { services.program.folder = folder.path().string(); }
    void useMap(const std::string& map) {
        folder.write("editor.ini", testing::programFileBytes(map));
    }
    void edit(EditButton button) {
        // The callback stands in for the file choice: it only counts its calls and leaves the
        // field as it was.
        editFile(button, fields, session, platform, [this] { ++choices; });
        // Runs after every click, so a test has to queue its expected dialog before it calls
        // edit().
        services.dialogs.verify();
    }

    testing::TempFolder folder;
    testing::ScriptedServices services;
    testing::NativeFileSystem files;
    // Must stay declared below services and files, because members are initialised in that order
    // and this initialiser uses both.
    Platform platform = services.with(files);
    MemoryJobFields fields;
    SessionValues session;
    int choices = 0;
};

TEST_F(EditCommandsTest, MappedEditorGetsThePathAsOneArgument) {
    useMap("txt;/usr/bin/my editor -n\n");
    fields.setText(Field::Source, "/home/anna/mein \"Brief\"; rm -rf.txt");
    edit(EditButton::Source);
    // The entry's " -n" stays in the program string, and the path arrives unsplit despite its
    // blanks, quotes and semicolon.
    EXPECT_EQ(
        services.programs.starts,
        (std::vector<Start>{{"/usr/bin/my editor -n", "/home/anna/mein \"Brief\"; rm -rf.txt"}}));
    EXPECT_EQ(choices, 0);
}

TEST_F(EditCommandsTest, NoFittingEntryFallsBackToNotepad) {
    useMap("txt;ed\n");
    // The extension is compared with its case: "TXT" does not match the entry "txt", so "ed" is
    // not started.
    fields.setText(Field::Target, "/x/BRIEF.TXT");
    edit(EditButton::Target);
    EXPECT_EQ(services.programs.starts, (std::vector<Start>{{"notepad.exe", "/x/BRIEF.TXT"}}));
}

TEST_F(EditCommandsTest, EmptyFieldIsChosenFirst) {
    useMap("#nur Kommentar\n");
    edit(EditButton::Target);
    EXPECT_EQ(choices, 1);
    // The choice left the field empty, yet the fallback still starts, with an empty path.
    EXPECT_EQ(services.programs.starts, (std::vector<Start>{{"notepad.exe", ""}}));
}

TEST_F(EditCommandsTest, FailedMappedEditorIsShownAndLoggedOncePerClick) {
    useMap("txt;fehlt.exe\n");
    services.programs.failing = "fehlt.exe";
    services.clock.set("21.12.2024", "14:03:05");
    const char* text = "Fehler 2 Der Editor für *.txt Dateien konnte nicht gefunden werden";
    fields.setText(Field::Source, "a.txt");
    fields.setText(Field::Target, "b.txt");
    services.dialogs.expect({text, "Fehler", Icon::Critical, Buttons::Ok});
    edit(EditButton::Source);
    services.dialogs.expect({text, "Fehler", Icon::Critical, Buttons::Ok});
    edit(EditButton::Target);
    // The clock stands still between the two clicks: the first record carries date and time, the
    // second only the time.
    EXPECT_EQ(
        folder.read("trelvo.log"),
        testing::programFileBytes(
            "21.12.2024 14:03:05 | Fehler 2 Der Editor für *.txt Dateien konnte nicht gefunden "
            "werden\r\n"
            "14:03:05 | Fehler 2 Der Editor für *.txt Dateien konnte nicht gefunden werden\r\n"));
    EXPECT_EQ(fields.text(Field::Source), "a.txt");
}

TEST_F(EditCommandsTest, FailedFallbackIsToldButNotLogged) {
    useMap("");
    services.programs.failing = "notepad.exe";
    fields.setText(Field::Source, "a.md");
    services.dialogs.expect(
        {"Das Programm \"notepad.exe\" konnte nicht gestartet werden für "
         "\"a.md\": Fehler 2 (kein Editor gefunden).",
         "Fehler", Icon::Critical, Buttons::Ok});
    edit(EditButton::Source);
    EXPECT_FALSE(files.exists(folder.file("trelvo.log")));
}

// The default map sends text files to notepad.exe, which on Linux stands for the desktop's
// opener: its failure is the mapped editor's, with the opener's reason in the box only.
TEST_F(EditCommandsTest, ADesktopThatCannotOpenTheFileIsToldWithItsReasonAndLogged) {
    useMap("txt;notepad.exe\n");
    services.programs.failing = "notepad.exe";
    // Differs from the 2 that the other failure tests get without setting it, which shows that the
    // number in the message comes from the failed start.
    services.programs.errorNumber = 4;
    services.programs.reason = "xdg-open: Das Programm zum Öffnen ist fehlgeschlagen";
    services.clock.set("21.12.2024", "14:03:05");
    fields.setText(Field::Source, "a.txt");
    services.dialogs.expect(
        {"Fehler 4 Der Editor für *.txt Dateien konnte nicht gefunden werden "
         "(xdg-open: Das Programm zum Öffnen ist fehlgeschlagen)",
         "Fehler", Icon::Critical, Buttons::Ok});
    edit(EditButton::Source);
    EXPECT_EQ(folder.read("trelvo.log"),
              testing::programFileBytes("21.12.2024 14:03:05 | Fehler 4 Der Editor für *.txt "
                                        "Dateien konnte nicht gefunden werden\r\n"));
}

}  // namespace
}  // namespace trelvo
