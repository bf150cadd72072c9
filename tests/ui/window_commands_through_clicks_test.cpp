/*
 * Drives the main window through its own buttons and labels and checks what reaches the fields,
 * the scripted dialogs, the recorded program starts and the files of a temporary program folder. A
 * command that asks for a file or opens a box needs its answer or expected box scripted before the
 * click, because the command asks while the click is still being handled. The fixture builds a new
 * window, session and services for each test, so no text or dialog carries over. Tests about
 * closing or about the window background show the window first.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"
#include "ui/commands/window_commands.h"

namespace trelvo {
namespace {

using testing::ExpectedBox;
using testing::RecordingStarter;
using testing::WindowTest;

class WindowClickTest : public WindowTest {
  protected:
    // QAbstractButton::click() runs the button's command without mouse events and does nothing on
    // a disabled button. The name must exist: control() records a failure for an unknown one but
    // still returns null.
    void press(const char* button) { control<QPushButton>(button)->click(); }
    // Labels have no click() of their own, so this sends a real press and release to the label's
    // centre.
    void clickLabel(const char* label) { testing::click(control(label)); }
    std::string shownText(std::size_t box) const { return services.dialogs.shown().at(box).text; }
};

TEST_F(WindowClickTest, SwapButtonExchangesTheTexts) {
    window.setText(Field::Search, "Haus");
    press("CommandChange");
    EXPECT_EQ(window.text(Field::Search), "");
    EXPECT_EQ(window.text(Field::Replace), "Haus");
    // Search and Replace now hold "Hof" and "Haus". The first of the next two swaps gives "Haus"
    // and "Hof", the second the starting pair again; a swap that lost one text on the way would
    // not get back there.
    window.setText(Field::Search, "Hof");
    press("CommandChange");
    press("CommandChange");
    EXPECT_EQ(window.text(Field::Search), "Hof");
    EXPECT_EQ(window.text(Field::Replace), "Haus");
    EXPECT_EQ(window.text(Field::Status), "");
}

TEST_F(WindowClickTest, CancelledOpenDialogBeforeAnyChoiceEmptiesBothFileFields) {
    session.lastPath = "/home/anna/Texte";
    window.setText(Field::Source, "alt.txt");
    window.setText(Field::Target, "ziel.txt");
    // nullopt is the cancelled dialog. No file has been chosen in this window yet, and texts put
    // in by setText do not count as a choice, so there is nothing to fall back on and both fields
    // end up empty.
    services.fileDialog.answer(std::nullopt);
    press("Commandopen1");
    EXPECT_EQ(window.text(Field::Source), "");
    EXPECT_EQ(window.text(Field::Target), "");
    EXPECT_EQ(window.text(Field::Status), "Status: Quelldatei geöffnet");
    EXPECT_EQ(window.statusToolTip(), "Status: Quelldatei geöffnet");
    // Asserted, not just expected, because the lines below index the first entry.
    ASSERT_EQ(services.fileDialog.shown.size(), 1u);
    EXPECT_FALSE(services.fileDialog.shown[0].save);
    EXPECT_EQ(services.fileDialog.shown[0].filter, kAllFilesFilter);
    EXPECT_EQ(services.fileDialog.shown[0].initialFolder, "/home/anna/Texte");
}

TEST_F(WindowClickTest, SaveDialogSetsTheTargetAloneAndACancelledOpenDialogTakesItForBoth) {
    window.setText(Field::Source, "/a/quelle.txt");
    services.fileDialog.answer("/b/ziel.txt");
    press("Commandopen2");
    EXPECT_EQ(window.text(Field::Source), "/a/quelle.txt");
    EXPECT_EQ(window.text(Field::Target), "/b/ziel.txt");
    EXPECT_EQ(window.text(Field::Status), "Status: Zieldatei geöffnet");
    EXPECT_TRUE(services.fileDialog.shown.at(0).save);

    // This time there is an earlier choice, "/b/ziel.txt" from the save dialog. The cancelled
    // dialog falls back on it and puts it into both fields, replacing "/a/quelle.txt" as well.
    services.fileDialog.answer(std::nullopt);
    press("Commandopen1");
    EXPECT_EQ(window.text(Field::Source), "/b/ziel.txt");
    EXPECT_EQ(window.text(Field::Target), "/b/ziel.txt");
}

TEST_F(WindowClickTest, EditButtonWithAnEmptyFieldChoosesTheFileFirst) {
    // The line starting with # is passed over; "txt;gedit" maps an extension to its program. The
    // source field is still empty, so the click first asks for a file, then starts gedit with the
    // chosen path, whose blank must not split it.
    folder.write("editor.ini", "#Editoren\r\ntxt;gedit\r\n");
    services.fileDialog.answer("/home/anna/mein brief.txt");
    press("CommandEdit1");
    EXPECT_EQ(window.text(Field::Source), "/home/anna/mein brief.txt");
    EXPECT_EQ(window.text(Field::Target), "/home/anna/mein brief.txt");
    EXPECT_EQ(services.programs.starts,
              (std::vector<RecordingStarter::Start>{{"gedit", "/home/anna/mein brief.txt"}}));
}

TEST_F(WindowClickTest, TargetEditButtonOpensAFilledTargetWithoutADialog) {
    folder.write("editor.ini", "txt;gedit\r\n");
    // The extension is compared with its case: "TXT" does not match the entry "txt", so the start
    // falls back on notepad.exe. The filled field is used as it stands, and no dialog answer is
    // scripted.
    window.setText(Field::Target, "/b/ziel.TXT");
    press("CommandEdit2");
    EXPECT_TRUE(services.fileDialog.shown.empty());
    EXPECT_EQ(services.programs.starts,
              (std::vector<RecordingStarter::Start>{{"notepad.exe", "/b/ziel.TXT"}}))
        << "no entry fits upper-case TXT";
}

TEST_F(WindowClickTest, FailedEditorStartIsShownOnceAndLogged) {
    folder.write("editor.ini", "txt;kaputt\r\n");
    // The start fails just for the program of this name, so it has to equal the one in the
    // editor.ini entry above.
    services.programs.failing = "kaputt";
    window.setText(Field::Target, "/b/ziel.txt");
    services.dialogs.expect({"Fehler 2 Der Editor für *.txt Dateien konnte nicht gefunden werden",
                             "Fehler", Icon::Critical, Buttons::Ok});
    press("CommandEdit2");
    EXPECT_EQ(folder.read("trelvo.log").find("txt") != std::string::npos, true);
}

TEST_F(WindowClickTest, LabelsStartTheirPrograms) {
    struct LabelCase {
        const char* label;
        RecordingStarter::Start start;
    };
    const std::vector<LabelCase> cases{
        {"Label11", {"notepad.exe", folder.file("editor.ini")}},
        {"Label12", {"notepad.exe", folder.file("trelvo.log")}},
        {"Label6", {"explorer.exe", kWebAddress}},
    };
    for (const LabelCase& labelCase : cases) {
        // Cleared in each round, so the comparison sees this label's start alone and not those of
        // earlier rows.
        services.programs.starts.clear();
        clickLabel(labelCase.label);
        EXPECT_EQ(services.programs.starts, std::vector<RecordingStarter::Start>{labelCase.start})
            << labelCase.label;
    }
}

TEST_F(WindowClickTest, HelpLabelShowsTheHelpBox) {
    services.dialogs.expect({helpText(), "Hilfe", Icon::Information, Buttons::Ok});
    clickLabel("Label7");
}

TEST_F(WindowClickTest, InfoLabelShowsTheVersion) {
    // The empty text with the closing true lets the box show any text; title, icon and buttons
    // still have to match. The text itself is read from the recorded box afterwards.
    services.dialogs.expect({"", "INFO:", Icon::Information, Buttons::Ok, Answer::Ok, true});
    clickLabel("Label5");
    // rfind with position 0 looks at the very start and nowhere else: 0 means the text begins with
    // the version line, npos that it does not.
    EXPECT_EQ(shownText(0).rfind("Trelvo V 2.0.3\n\r", 0), 0u) << shownText(0);
}

TEST_F(WindowClickTest, InfoLabelShowsTheWholeInfoText) {
    services.dialogs.expect({"", "INFO:", Icon::Information, Buttons::Ok, Answer::Ok, true});
    clickLabel("Label5");
    EXPECT_EQ(shownText(0), infoText(services.program));
}

TEST_F(WindowClickTest, DoubleClickOnALabelIsOneClick) {
    // One box is scripted for four mouse events. The first press and release open it; the
    // double-click event and the last release must not open another.
    services.dialogs.expect({"", "INFO:", Icon::Information, Buttons::Ok, Answer::Ok, true});
    QWidget* label = control("Label5");
    testing::doubleClick(label, label->rect().center());
}

TEST_F(WindowClickTest, PressOnALabelReleasedOutsideIsNoClick) {
    QWidget* label = control("Label12");
    testing::sendMouse(label, QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton);
    // The label is 17 pixels high, so y = 40 lies well below it.
    testing::sendMouse(label, QEvent::MouseButtonRelease, {2, 40}, Qt::NoButton);
    EXPECT_TRUE(services.programs.starts.empty());
}

TEST_F(WindowClickTest, DoubleClickOnTheWindowBackgroundSaysOuch) {
    show();
    services.dialogs.expect({"Autsch!", "", Icon::Critical, Buttons::Ok});
    // The leftmost control starts at x = 7, so x = 2 hits bare window at any height.
    testing::doubleClick(&window, {2, 100});
}

TEST_F(WindowClickTest, DoubleClickOnAControlIsNotOneOnTheWindow) {
    show();
    // Plain labels ignore the mouse, so the event travels on to the window itself.
    for (const char* name : {"Label1", "Label10", "TextSuch", "CommandExecute"}) {
        QWidget* target = control(name);
        testing::doubleClick(target, target->rect().center());
    }
    EXPECT_TRUE(services.dialogs.shown().empty());
}

TEST_F(WindowClickTest, ClosingWritesTheSettingsIntoTheProgramFolder) {
    show();
    // The file is never created; its path alone yields the stored folder, here "texte" below the
    // program folder.
    window.setText(Field::Source, folder.file("texte/a.txt"));
    window.setText(Field::Search, "Haus<!Tab!>");
    window.setText(Field::Replace, " Hof");
    window.setConfirmation(0);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    // Compared as a whole, so order, line ends, the leading blank of " Hof" and the unexpanded
    // <!Tab!> marker all count.
    EXPECT_EQ(folder.read("trelvo.ini"),
              "suchen=Haus<!Tab!>\r\nersetzen= Hof\r\nbestätigung=0\r\n"
              "letzterpfad=" +
                  folder.file("texte") + "\r\n");
    EXPECT_EQ(session.lastPath, folder.file("texte"));
}

TEST_F(WindowClickTest, SettingsThatCannotBeWrittenAreReportedAndTheWindowClosesAnyway) {
    // Changed after the window was built, yet the report names this folder, so the path is taken
    // when the settings are written. The folder does not exist, which makes the write fail.
    services.program.folder = folder.file("fehlt");
    show();
    services.dialogs.expect({"", "Fehler", Icon::Critical, Buttons::Ok, Answer::Ok, true});
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_NE(shownText(0).find(folder.file("fehlt/trelvo.ini")), std::string::npos)
        << shownText(0);
}

}  // namespace
}  // namespace trelvo
