/*
 * Checks how texts and styles are prepared for message boxes, how real boxes look and answer, and
 * which queued messages discardQueuedKeys drops. The RealBoxes tests go through show(), which
 * starts a watcher, opens the box on the test's own thread and keeps what the watcher recorded in
 * seen. The tests then look at the title, text, buttons and icon there.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/windows/windows_dialogs.h"
#include "tests/windows_e2e/dialog_watcher.h"

namespace trelvo {
namespace {

using testing::DialogWatcher;
using testing::SeenDialog;

TEST(MessageBoxText, ShowsEachOfTheProgramsLineBreaksAsOne) {
    EXPECT_EQ(messageBoxText("a\r\nb"), L"a\r\nb");
    EXPECT_EQ(messageBoxText("a\n\rb"), L"a\r\nb");
    EXPECT_EQ(messageBoxText("a\rb"), L"a\r\nb");
    EXPECT_EQ(messageBoxText("a\nb"), L"a\r\nb");
    // Two equal characters are two breaks, while a mixed pair is one: \r\r gives two \r\n, but
    // \n\r above gives a single one.
    EXPECT_EQ(messageBoxText("a\r\rb\n\n"), L"a\r\n\r\nb\r\n\r\n");
    // The input is UTF-8, so the two bytes C3 A4 become one wide character; the <!Tab!> passes
    // through unchanged.
    EXPECT_EQ(messageBoxText("K\xC3\xA4se <!Tab!>"), L"K\u00E4se <!Tab!>");
}

// Each box is shown for real and answered by a watcher thread, as a user would answer it.
class RealBoxes : public ::testing::Test {
  protected:
    Answer show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                int press) {
        // The watcher has to exist before message() is called, because that call blocks this
        // thread until the box is answered. Its callback returns the id of the button to press.
        DialogWatcher watcher(GetCurrentProcessId(), [press](const SeenDialog&) { return press; });
        const Answer answer = dialogs.message(text, title, icon, buttons);
        const auto boxes = watcher.seen();
        EXPECT_EQ(boxes.size(), 1u);
        // A failed EXPECT does not end the function, so front() needs this check of its own.
        if (!boxes.empty()) {
            seen = boxes.front();
        }
        return answer;
    }

    // Both members are new for each test, but seen keeps its last box when a test calls show()
    // twice and the second call records none.
    WindowsDialogs dialogs;
    SeenDialog seen;
};

TEST_F(RealBoxes, OkBoxShowsTitleTextAndOneButton) {
    EXPECT_EQ(show("Datei nicht gefunden!\rC:\\a.txt", "Fehler", Icon::Critical, Buttons::Ok, IDOK),
              Answer::Ok);
    EXPECT_EQ(seen.title, L"Fehler");
    EXPECT_EQ(seen.text, L"Datei nicht gefunden!\r\nC:\\a.txt");
    ASSERT_EQ(seen.buttons.size(), 1u);
    EXPECT_TRUE(seen.hasButton(IDOK));
    EXPECT_TRUE(seen.hasIcon);
}

TEST_F(RealBoxes, AnEmptyTitleStaysEmptyAndNoIconShowsNone) {
    show("fertig...", "", Icon::None, Buttons::Ok, IDOK);
    EXPECT_EQ(seen.title, L"");
    EXPECT_FALSE(seen.hasIcon);
}

TEST_F(RealBoxes, QuestionsOfferYesAndNoAndReturnTheChosenOne) {
    EXPECT_EQ(show("Suchvorgang abbrechen?", "Abbrechen", Icon::Exclamation, Buttons::YesNo, IDYES),
              Answer::Yes);
    EXPECT_TRUE(seen.hasButton(IDYES));
    EXPECT_TRUE(seen.hasButton(IDNO));
    EXPECT_FALSE(seen.hasButton(IDOK));
    EXPECT_FALSE(seen.hasButton(IDCANCEL));
    EXPECT_EQ(show("Soll die Quelldatei\n\rüberschrieben werden?", "Warnung", Icon::Information,
                   Buttons::YesNo, IDNO),
              Answer::No);
    EXPECT_EQ(seen.text, L"Soll die Quelldatei\r\n\u00FCberschrieben werden?");
    // Windows labels the buttons in the user's display language, so the German captions are
    // expected only there; the ids above hold in any language.
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN) {
        EXPECT_EQ(seen.caption(IDYES), L"&Ja");
        EXPECT_EQ(seen.caption(IDNO), L"&Nein");
    }
}

TEST(DiscardQueuedKeys, DropsKeyMessagesAndKeepsTheOthers) {
    // A message-only window has a queue to post to but is never shown. The messages stay queued
    // because this thread runs no message loop before discardQueuedKeys().
    const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(window, WM_USER + 7, 0, 0);
    PostMessageW(window, WM_CHAR, L'j', 0);
    PostMessageW(window, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    discardQueuedKeys();
    MSG message;
    std::vector<UINT> left;
    // PeekMessageW returns at once when nothing is left, so the loop ends by itself. Of the four
    // posted messages only WM_USER + 7 may remain.
    while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
        left.push_back(message.message);
    }
    DestroyWindow(window);
    EXPECT_EQ(left, std::vector<UINT>{WM_USER + 7});
}

TEST(MessageBoxStyle, BoxesWithoutAWindowComeToTheFront) {
    // MB_OK is zero, and a box with Icon::None adds no icon bit. With false as the last argument,
    // MB_TASKMODAL and MB_SETFOREGROUND are added, as the third case shows.
    EXPECT_EQ(messageBoxStyle(Icon::Critical, Buttons::Ok, true), UINT(MB_ICONERROR | MB_OK));
    EXPECT_EQ(messageBoxStyle(Icon::None, Buttons::YesNo, true), UINT(MB_YESNO));
    EXPECT_EQ(messageBoxStyle(Icon::Information, Buttons::YesNo, false),
              UINT(MB_ICONINFORMATION | MB_YESNO | MB_TASKMODAL | MB_SETFOREGROUND));
}

}  // namespace
}  // namespace trelvo
