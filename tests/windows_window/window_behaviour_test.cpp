/*
 * Drives a main window that lives in the test process itself, through its setters, hand-made ticks
 * and window messages, and then reads back the controls, the scripted services and the files on
 * disk. SendMessageW to a window of the same thread returns only after the message is handled, so
 * results can be checked on the next line; the tests that wait for the timer or the foreground
 * pump messages instead. An expected dialog has to be queued before the action that opens it.
 * Settings, logs and texts go to a temporary program folder that is new for each test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_messages.h"
#include "startup/start_up.h"
#include "tests/windows_window/window_fixture.h"
#include "ui/commands/window_commands.h"
#include "ui/layout/control_table.h"

namespace trelvo {
namespace {

using testing::toolTipText;
using testing::Win32WindowTest;
using testing::windowTextUtf8;

// Adds mouse and button input to the window fixture. The helpers send their messages instead of
// posting them, so no message loop has to run between an input and the check of its effect.
class Win32WindowClickTest : public Win32WindowTest {
  protected:
    // BM_CLICK makes the button act as if pressed and released, and its parent gets the click
    // notification before this call returns.
    void press(const char* button) { SendMessageW(control(button), BM_CLICK, 0, 0); }
    // What the mouse sends a label: a press and a release at a point of it.
    void mouseOn(HWND target, UINT message, POINT at = {3, 3}) {
        // For a mouse message the first parameter tells which buttons are down: the left one
        // during a press or double-click, none once it has been released. The point counts from
        // the target's own client corner.
        SendMessageW(target, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                     MAKELPARAM(at.x, at.y));
    }
    // Both halves use the default point (3, 3), so the release falls on the same spot as the
    // press.
    void clickLabel(const char* label) {
        mouseOn(control(label), WM_LBUTTONDOWN);
        mouseOn(control(label), WM_LBUTTONUP);
    }
    // A double-click where the window itself gets the mouse: on its background, or on a plain
    // label, which lets the mouse through. `at` is in the window's client area.
    void doubleClickWindow(POINT at) {
        // Sent directly to the window, this skips the system's search for the control under the
        // mouse; the window has to work out from `at` what lies there.
        SendMessageW(window.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    // Callers assert the number of boxes first, so that a missing box fails as a count and not as
    // a bad index.
    std::string shownText(std::size_t box) const { return services.dialogs.shown().at(box).text; }
    // The property's value is itself a character code, not a pointer to text: 48 comes back as
    // "0". A missing property gives a null character, which equals neither "0" nor "1".
    std::string tagOf(const char* box) const {
        return std::string(
            1, static_cast<char>(reinterpret_cast<UINT_PTR>(GetPropW(control(box), L"Tag"))));
    }
};

TEST_F(Win32WindowTest, EveryFieldIsItsOwnTextBoxAndTakesAnyText) {
    // The position in this list is also the Field value and the index into kFieldBoxes, so all
    // three must keep the same order. The samples include a letter outside code page 1252, blanks
    // only and a control-character marker.
    const std::string texts[] = {"C:\\Texte\\Käse.txt", "D:\\ziel ł.txt", "  ",      "<!Tab!>",
                                 "Status: €",           "23.12.2026",     "20:05:30"};
    for (int i = 0; i < 7; ++i) {
        window.setText(static_cast<Field>(i), texts[i]);
    }
    // Reading starts only after all seven are written: if two fields shared a box, the earlier one
    // would now show the later one's text.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(window.text(static_cast<Field>(i)), texts[i]);
        EXPECT_EQ(windowTextUtf8(control(kFieldBoxes[i])), texts[i]) << kFieldBoxes[i];
    }
}

TEST_F(Win32WindowTest, BytesThatAreNoUtf8ComeBackFromTheBoxesUnchanged) {
    // A search text in Latin-1 from the command line, a settings line of another program.
    const std::string latin1 = "K\xe4se \xff\x80 und \xc3";
    // Each odd byte breaks UTF-8 in its own way: E4 announces continuation bytes but "s" follows,
    // FF never occurs, 80 continues nothing, and C3 ends the text without its second byte.
    window.setText(Field::Search, latin1);
    EXPECT_EQ(window.text(Field::Search), latin1);
    window.setText(Field::Status, latin1);
    EXPECT_EQ(window.text(Field::Status), latin1);
    EXPECT_EQ(window.statusToolTip(), latin1);
}

TEST_F(Win32WindowTest, StatusToolTipAlwaysEqualsItsText) {
    // The empty text stands between two others, so the tip must both be cleared and come back.
    for (const std::string status :
         {"Status: Quelldatei geöffnet", kStatusSearching, "", "Fertig"}) {
        window.setText(Field::Status, status);
        EXPECT_EQ(window.text(Field::Status), status);
        EXPECT_EQ(window.statusToolTip(), status);
        // Asks the tool-tip control too, since the window's own answer alone would not show that
        // the control was updated.
        EXPECT_EQ(toolTipText(window.toolTipControl(), window.handle(), control("TextStatus")),
                  status);
    }
    // A status the user typed over is shown again when the run sets the same one.
    SetWindowTextW(control("TextStatus"), L"getippt");
    // "Fertig" is also what the loop set last. A setter that skipped a value equal to its
    // remembered one would leave "getippt" in the box.
    window.setText(Field::Status, "Fertig");
    EXPECT_EQ(window.text(Field::Status), "Fertig");
}

TEST_F(Win32WindowTest, ConfirmationIsTheCheckBoxAndTheCaptionTheWindowTitle) {
    window.setConfirmation(0);
    EXPECT_EQ(SendMessageW(control("Check1"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(window.confirmation(), 0);
    // No setter is called here, so the 1 read next can only come from the check box itself.
    SendMessageW(control("Check1"), BM_CLICK, 0, 0);
    EXPECT_EQ(window.confirmation(), 1) << "a click ticks it";
    window.setCaption("trelvo 2.0.3");
    EXPECT_EQ(windowTextUtf8(window.handle()), "trelvo 2.0.3");
}

TEST_F(Win32WindowTest, BusyCursorIsTheHourglassAndAStateNotAStack) {
    window.show();
    HCURSOR before = GetCursor();
    window.setBusyCursor(false);
    EXPECT_EQ(GetCursor(), before) << "a reset without a set changes nothing";
    window.setBusyCursor(true);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    // Set twice but reset only once below: a counter would still stand at one then and keep the
    // hourglass.
    window.setBusyCursor(true);
    // The second parameter packs the hit-test code and the mouse message. TRUE as the answer ends
    // the handling, so no default cursor replaces the hourglass.
    EXPECT_EQ(SendMessageW(window.handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window.handle()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE)
        << "the window keeps the hourglass wherever the mouse goes";
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    window.setBusyCursor(false);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Win32WindowTest, WindowDestroyedWhileBusyLeavesNoHourglass) {
    {
        // A second window on the same session and services; the end of the block destroys it while
        // the busy state is still set.
        Win32MainWindow busy(session, platform);
        busy.show();
        busy.setBusyCursor(true);
        ASSERT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
}

TEST_F(Win32WindowTest, FocusWindowActivatesIt) {
    window.show();
    // The other window takes the foreground first, otherwise focusWindow would have nothing to
    // change.
    Win32MainWindow other(session, platform);
    other.show();
    SetForegroundWindow(other.handle());
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == other.handle(); }));
    window.focusWindow();
    // The result is dropped on purpose: after a timeout the two checks below tell which of the
    // conditions failed.
    pumpUntil([&] {
        return GetForegroundWindow() == window.handle() && GetActiveWindow() == window.handle();
    });
    EXPECT_EQ(GetForegroundWindow(), window.handle());
    EXPECT_EQ(GetActiveWindow(), window.handle());
}

TEST_F(Win32WindowTest, RepaintDrawsAtOnceAndDispatchesNothingElse) {
    window.show();
    // Lets the messages caused by showing the window run out, so that they do not mix with those
    // posted next.
    pumpFor(50);
    constexpr UINT kMarker = WM_APP + 7;
    // Both messages are queued before any repaint. A repaint that ran a message loop would take
    // them out, and the peeks at the end would find nothing.
    PostMessageW(window.handle(), kMarker, 0, 0);
    PostMessageW(control("CommandChange"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    window.setText(Field::Status, "Status: neu");
    InvalidateRect(window.handle(), nullptr, TRUE);
    window.repaint(Field::Status);
    // GetUpdateRect returns FALSE when nothing is left to paint, so the drawing is already done
    // although no message was pumped.
    EXPECT_FALSE(GetUpdateRect(control("TextStatus"), nullptr, FALSE)) << "the field is drawn";
    window.repaintWindow();
    EXPECT_FALSE(GetUpdateRect(window.handle(), nullptr, FALSE)) << "the window is drawn";
    MSG queued;
    EXPECT_TRUE(PeekMessageW(&queued, window.handle(), kMarker, kMarker, PM_REMOVE))
        << "posted messages wait in the queue";
    EXPECT_TRUE(
        PeekMessageW(&queued, control("CommandChange"), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
        << "no input is dispatched";
}

// Each tick sets the button from the flags noted by the tick before and then notes the fields
// anew. Filled fields: tick 1 notes 1 and 1, tick 2 enables. Target emptied: tick 3 still acts on
// 1 and 1 but notes 0, tick 4 disables.
TEST_F(Win32WindowTest, ExecuteButtonFollowsTheFileFieldsOneTickLate) {
    HWND execute = control("CommandExecute");
    window.setText(Field::Source, "a.txt");
    window.setText(Field::Target, " ");  // blanks count as filled
    window.tick();
    EXPECT_FALSE(IsWindowEnabled(execute)) << "the first tick notes the fields";
    window.tick();
    EXPECT_TRUE(IsWindowEnabled(execute)) << "the second acts on them";
    window.setText(Field::Target, "");
    window.tick();
    EXPECT_TRUE(IsWindowEnabled(execute)) << "still enabled one tick after emptying";
    window.tick();
    EXPECT_FALSE(IsWindowEnabled(execute));
    window.setText(Field::Target, "b.txt");
    // Two ticks again, one to note the refilled target and one to enable the button, so that the
    // last step starts from an enabled state.
    window.tick();
    window.tick();
    window.setText(Field::Source, "");
    window.setText(Field::Source, "a.txt");
    window.tick();
    EXPECT_TRUE(IsWindowEnabled(execute)) << "emptied and filled between ticks: no trace";
}

TEST_F(Win32WindowClickTest, TagsShowTheFilledFlagsAsTheLastTickFoundThem) {
    window.setText(Field::Source, "a.txt");
    // The field already has text, but the tag stays at "0" until a tick looks at it.
    EXPECT_EQ(tagOf("TextQuell"), "0");
    window.tick();
    EXPECT_EQ(tagOf("TextQuell"), "1");
    EXPECT_EQ(tagOf("TextZiel"), "0");
}

TEST_F(Win32WindowTest, SourceOnTheCommandLineEnablesExecuteOnTheSecondTickAfterStartUp) {
    testing::writeFile(folder.file("a.txt"), "Haus");
    // The quotes keep a path with blanks together as one argument.
    services.program.commandLine = "-q \"" + folder.file("a.txt") + "\"";
    std::ostringstream warnings;
    const StartUpResult result = startUp(window, session, platform,
                                         splitCommandLine(platform.program.commandLine), warnings);
    ASSERT_FALSE(result.runOutcome) << "window mode";
    EXPECT_EQ(windowTextUtf8(window.handle()), "trelvo 2.0.3");
    // Only the source was given, and start-up has filled the target with the same path, which is
    // why both file fields count as filled.
    EXPECT_EQ(window.text(Field::Target), folder.file("a.txt"));
    EXPECT_FALSE(IsWindowVisible(window.handle())) << "start-up does not show the window";
    // No messages are pumped in this test, so a timer cannot add ticks to these two.
    window.tick();
    EXPECT_FALSE(IsWindowEnabled(control("CommandExecute")))
        << "the first tick still finds both flags 0";
    window.tick();
    EXPECT_TRUE(IsWindowEnabled(control("CommandExecute")));
}

TEST_F(Win32WindowTest, TimerTicksEveryQuarterSecondOnceEnabled) {
    window.setText(Field::Source, "a.txt");
    window.setText(Field::Target, "a.txt");
    // 600 ms would hold two ticks of 250 ms, enough to enable the button if the timer were already
    // running.
    pumpFor(600);
    EXPECT_FALSE(IsWindowEnabled(control("CommandExecute"))) << "no tick before it is enabled";
    const ULONGLONG enabledAt = GetTickCount64();
    window.enableTimer();
    // The second tick enables it. A loaded machine may deliver the ticks late, never early: only
    // the least time they take is certain. The system's tick count moves in steps of up to 16 ms.
    ASSERT_TRUE(pumpUntil([&] { return IsWindowEnabled(control("CommandExecute")) != FALSE; }));
    // The least accepted time is 2 * 250 - 16 = 484 ms, which allows for one coarse step of the
    // tick count.
    EXPECT_GE(GetTickCount64() - enabledAt, 2 * 250 - 16) << "two ticks of 250 ms";
}

TEST_F(Win32WindowClickTest, ExecuteRunsTheReplacementOnTheWindowsFields) {
    // The file holds "ä" as the single byte E4 while the search field gets it as UTF-8, so the
    // word is found only if the search text is converted first.
    testing::writeFile(folder.file("a.txt"), "Haus und K\xe4se");
    window.setText(Field::Source, folder.file("a.txt"));
    window.setText(Field::Target, folder.file("b.txt"));
    window.setText(Field::Search, "Käse");
    window.setText(Field::Replace, "Maus");
    // Execute starts out disabled; it takes two ticks before the button can be pressed.
    window.tick();
    window.tick();
    services.dialogs.expect({"", "fertig...", Icon::Information, Buttons::Ok, Answer::Ok, true});
    press("CommandExecute");
    EXPECT_EQ(testing::readFile(folder.file("b.txt")), "Haus und Maus")
        << "the typed text reaches the engine in code page 1252";
    EXPECT_EQ(window.text(Field::Status), kStatusDone);
    EXPECT_EQ(window.text(Field::StartTime), "14:03:05");
    EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_WAIT)) << "the hourglass is gone";
}

TEST_F(Win32WindowClickTest, ButtonsStartTheirCommands) {
    window.setText(Field::Search, "Haus");
    press("CommandChange");
    EXPECT_EQ(window.text(Field::Search), "");
    EXPECT_EQ(window.text(Field::Replace), "Haus");

    session.lastPath = "C:\\Texte";
    // The answer must be ready before the press, because the file dialog is asked while the click
    // is being handled.
    services.fileDialog.answer("C:\\Texte\\a.txt");
    press("Commandopen1");
    EXPECT_EQ(window.text(Field::Source), "C:\\Texte\\a.txt");
    EXPECT_EQ(window.text(Field::Target), "C:\\Texte\\a.txt");
    EXPECT_EQ(window.statusToolTip(), "Status: Quelldatei geöffnet");
    // No file is chosen this time. The target keeps its path, which CommandEdit2 passes on below.
    services.fileDialog.answer(std::nullopt);
    press("Commandopen2");
    EXPECT_EQ(window.text(Field::Status), "Status: Zieldatei geöffnet");
    ASSERT_EQ(services.fileDialog.shown.size(), 2u);
    EXPECT_TRUE(services.fileDialog.shown[1].save);
    EXPECT_EQ(services.fileDialog.shown[1].initialFolder, "C:\\Texte");

    press("CommandEdit2");
    ASSERT_EQ(services.programs.starts.size(), 1u);
    EXPECT_EQ(services.programs.starts[0].file, "C:\\Texte\\a.txt");
}

TEST_F(Win32WindowClickTest, LabelsStartTheirCommands) {
    using Start = testing::RecordingStarter::Start;
    // The recorded starts are compared as one list, so the order of these clicks must match the
    // order of `expected`.
    clickLabel("Label11");
    clickLabel("Label12");
    clickLabel("Label6");
    const std::vector<Start> expected{{"notepad.exe", folder.file("editor.ini")},
                                      {"notepad.exe", folder.file("trelvo.log")},
                                      {"explorer.exe", kWebAddress}};
    EXPECT_EQ(services.programs.starts, expected);

    services.dialogs.expect({helpText(), "Hilfe", Icon::Information, Buttons::Ok});
    clickLabel("Label7");
    services.dialogs.expect({infoText(services.program), "INFO:", Icon::Information, Buttons::Ok});
    clickLabel("Label5");
}

TEST_F(Win32WindowClickTest, DoubleClickOnALabelIsOneClickAndAPressReleasedOutsideIsNone) {
    services.dialogs.expect({helpText(), "Hilfe", Icon::Information, Buttons::Ok});
    HWND help = control("Label7");
    // Windows reports a double-click as press, release, double-click, release. The third message
    // replaces the second press and must not open a second box.
    mouseOn(help, WM_LBUTTONDOWN);
    mouseOn(help, WM_LBUTTONUP);
    mouseOn(help, WM_LBUTTONDBLCLK);
    mouseOn(help, WM_LBUTTONUP);
    services.dialogs.verify();

    mouseOn(help, WM_LBUTTONDOWN);
    // The press is on the label but x = 200 lies beyond its right edge, so the pair does not count
    // as a click.
    mouseOn(help, WM_LBUTTONUP, {200, 3});
    EXPECT_EQ(services.dialogs.shown().size(), 1u) << "released beside the label: no click";
}

TEST_F(Win32WindowClickTest, DoubleClickOnTheWindowBackgroundSaysOuchAndOnAControlNothing) {
    services.dialogs.expect({"Autsch!", "", Icon::Critical, Buttons::Ok});
    // This point lies on free background, with no control beneath it.
    doubleClickWindow({3, 190});
    services.dialogs.verify();
    // Label1 and the disabled Execute button lie under these points: they are controls.
    doubleClickWindow({20, 5});
    // Mouse input over a disabled child goes to its parent, so the window does receive such
    // double-clicks and has to tell them from its background.
    doubleClickWindow({150, 170});
    SendMessageW(control("TextSuch"), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(services.dialogs.shown().size(), 1u);
}

TEST_F(Win32WindowClickTest, ClosingWritesTheSettingsIntoTheProgramFolder) {
    window.show();
    window.setText(Field::Source, folder.file("texte\\a.txt"));
    window.setText(Field::Search, "Käse<!Tab!>");
    window.setText(Field::Replace, " Hof");
    window.setConfirmation(0);
    // Being sent, the close is complete on return: settings written, window destroyed and the quit
    // message waiting.
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.handle(), nullptr) << "the window is gone";
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop ends";
    // The whole file is compared: "ä" as one byte of code page 1252, the leading blank of " Hof"
    // kept, CR LF after each line, and the source file's folder as the last path.
    EXPECT_EQ(testing::readFile(folder.file("trelvo.ini")),
              "suchen=K\xe4se<!Tab!>\r\nersetzen= Hof\r\nbest\xe4tigung=0\r\n"
              "letzterpfad=" +
                  folder.file("texte") + "\r\n");
}

TEST_F(Win32WindowClickTest, EndOfTheSessionStoresTheSettingsWithoutABox) {
    window.setText(Field::Search, "Haus");
    // FALSE means that the shutdown was called off after all, so nothing may be written yet.
    SendMessageW(window.handle(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "trelvo.ini")) << "the session goes on";
    SendMessageW(window.handle(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    // "suchen=Haus" has 11 characters and the line break 2, hence the first 13.
    EXPECT_EQ(testing::readFile(folder.file("trelvo.ini")).substr(0, 13), "suchen=Haus\r\n");

    // This folder does not exist, so the second attempt to store must fail, and it has to do so
    // without a box.
    services.program.folder = folder.file("fehlt");
    SendMessageW(window.handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(services.dialogs.shown().empty()) << "nobody could answer a box now";
}

TEST_F(Win32WindowClickTest, SettingsThatCannotBeWrittenAreReportedAndTheWindowClosesAnyway) {
    // Changed after the window was built, so the folder must be looked up when saving and not
    // remembered from construction.
    services.program.folder = folder.file("fehlt");
    window.show();
    services.dialogs.expect({"", "Fehler", Icon::Critical, Buttons::Ok, Answer::Ok, true});
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.handle(), nullptr);
    ASSERT_EQ(services.dialogs.shown().size(), 1u);
    // The message has to name the full path of the file that could not be written.
    EXPECT_NE(shownText(0).find(folder.file("fehlt\\trelvo.ini")), std::string::npos)
        << shownText(0);
    EXPECT_NE(shownText(0).find("Die Einstellungen wurden nicht gespeichert."), std::string::npos);
}

// "Łódź" and "ł" are not in code page 1252: those two values are left out, the others stored,
// and one box says which and why.
TEST_F(Win32WindowClickTest, ValuesTheCodePageCannotHoldAreLeftOutWithOneWarning) {
    // An older search text must already be stored, so that leaving out the new one can be told
    // from erasing the old.
    folder.write("trelvo.ini", "suchen=alt\r\n");
    window.show();
    window.setText(Field::Source, folder.path().string() + "\\Łódź\\a.txt");
    window.setText(Field::Search, "łaska");
    window.setText(Field::Replace, "Hof");
    services.dialogs.expect({"", "Warnung", Icon::Exclamation, Buttons::Ok, Answer::Ok, true});
    SendMessageW(window.handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(window.handle(), nullptr);
    ASSERT_EQ(services.dialogs.shown().size(), 1u);
    EXPECT_NE(shownText(0).find("Nicht alle Einstellungen konnten in der Datei \"" +
                                folder.file("trelvo.ini")),
              std::string::npos)
        << shownText(0);
    EXPECT_NE(shownText(0).find("\"alt\" bleibt gespeichert"), std::string::npos);
    // This sentence belongs to a complete failure, as in the test before; here the file is written
    // and only some values are missing.
    EXPECT_EQ(shownText(0).find("Die Einstellungen wurden nicht gespeichert."), std::string::npos);
    // The folder does not exist, so it has no short name: the program's folder above it stands
    // in for it.
    EXPECT_EQ(testing::readFile(folder.file("trelvo.ini")),
              "suchen=alt\r\nersetzen=Hof\r\nbest\xe4tigung=1\r\nletzterpfad=" +
                  folder.path().string() + "\r\n");
}

}  // namespace
}  // namespace trelvo
