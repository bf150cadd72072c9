// The clickable labels from the keyboard, in the window of this test program: the keys that
// reach a focused label, and the frame that shows its focus.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/windows_window/window_fixture.h"
#include "ui/commands/window_commands.h"
#include "ui/layout/control_table.h"

namespace trelvo {
namespace {

using testing::ExpectedBox;
using testing::Win32WindowTest;
using Start = testing::RecordingStarter::Start;

constexpr LPARAM kRepeated = 1 << 30;

class Win32CaptionKeysTest : public Win32WindowTest {
  protected:
    Win32CaptionKeysTest() { window.show(); }

    // A key as the message loop hands it on: through the dialog manager, which keeps Return for
    // the window's default button unless the focused control asks for it.
    void key(HWND target, UINT message, WPARAM virtualKey, LPARAM flags = 0) {
        MSG sent{target, message, virtualKey, 1 | flags, 0, {}};
        if (!IsDialogMessageW(window.handle(), &sent)) {
            TranslateMessage(&sent);
            DispatchMessageW(&sent);
        }
    }
    void pressAndRelease(HWND target, WPARAM virtualKey) {
        key(target, WM_KEYDOWN, virtualKey);
        key(target, WM_KEYUP, virtualKey, 0xC0000000);
    }
    std::size_t boxes() const { return services.dialogs.shown().size(); }
};

struct CaptionCommand {
    const char* label;
    ExpectedBox box;     // empty title: none
    Start started = {};  // empty program: none
};

TEST_F(Win32CaptionKeysTest, ReturnAndSpaceOnEachCaptionCarryOutItsCommand) {
    const std::vector<CaptionCommand> commands{
        {"Label12", {}, {"notepad.exe", folder.file("trelvo.log")}},
        {"Label11", {}, {"notepad.exe", folder.file("editor.ini")}},
        {"Label5", {infoText(services.program), "INFO:", Icon::Information, Buttons::Ok}},
        {"Label7", {helpText(), "Hilfe", Icon::Information, Buttons::Ok}},
        {"Label6", {}, {"explorer.exe", kWebAddress}},
    };
    for (const WPARAM virtualKey : {VK_RETURN, VK_SPACE}) {
        for (const CaptionCommand& command : commands) {
            SCOPED_TRACE(std::string(command.label) +
                         (virtualKey == VK_RETURN ? " Return" : " Space"));
            services.programs.starts.clear();
            if (!command.box.title.empty()) {
                services.dialogs.expect(command.box);
            }
            HWND label = control(command.label);
            SetFocus(label);
            ASSERT_EQ(GetFocus(), label);
            pressAndRelease(label, virtualKey);
            services.dialogs.verify();
            if (command.started.command.empty()) {
                EXPECT_TRUE(services.programs.starts.empty());
            } else {
                EXPECT_EQ(services.programs.starts, std::vector<Start>{command.started});
            }
        }
    }
}

TEST_F(Win32CaptionKeysTest, AHeldKeyIsOnePressAndASpaceReleasedElsewhereIsNone) {
    HWND help = control("Label7");
    SetFocus(help);
    services.dialogs.expect({helpText(), "Hilfe", Icon::Information, Buttons::Ok});
    key(help, WM_KEYDOWN, VK_RETURN);
    key(help, WM_KEYDOWN, VK_RETURN, kRepeated);
    key(help, WM_KEYUP, VK_RETURN, 0xC0000000);
    EXPECT_EQ(boxes(), 1u) << "a repeat of the held key starts nothing";

    // Space clicks when it is released, as on a button; not when the focus left meanwhile.
    key(help, WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(boxes(), 1u) << "pressed, not yet released";
    SetFocus(control("TextQuell"));
    key(help, WM_KEYUP, VK_SPACE, 0xC0000000);
    key(help, WM_KEYUP, VK_SPACE, 0xC0000000);
    EXPECT_EQ(boxes(), 1u);
}

// The label's pixels as they are on the screen now.
std::vector<COLORREF> pixelsOf(HWND control) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT bounds;
    GetClientRect(control, &bounds);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(control);
    for (int y = 0; y < bounds.bottom; ++y) {
        for (int x = 0; x < bounds.right; ++x) {
            pixels.push_back(GetPixel(dc, x, y));
        }
    }
    ReleaseDC(control, dc);
    return pixels;
}

TEST_F(Win32CaptionKeysTest, ACaptionWithTheFocusShowsAFrameAroundItsTextAndLosesItAgain) {
    for (const char* name : {"Label12", "Label11", "Label5", "Label7", "Label6"}) {
        SCOPED_TRACE(name);
        HWND label = control(name);
        RECT bounds;
        GetClientRect(label, &bounds);
        SetFocus(control("TextQuell"));
        const std::vector<COLORREF> without = pixelsOf(label);
        SetFocus(label);
        ASSERT_EQ(GetFocus(), label);
        const std::vector<COLORREF> with = pixelsOf(label);
        ASSERT_EQ(with.size(), without.size());
        // The frame: a dotted outline from the top left corner around the caption; nothing
        // changed inside or outside it.
        std::vector<POINT> changed;
        RECT outline{bounds.right, bounds.bottom, -1, -1};
        for (std::size_t i = 0; i < with.size(); ++i) {
            if (with[i] != without[i]) {
                const POINT at{static_cast<LONG>(i) % bounds.right,
                               static_cast<LONG>(i) / bounds.right};
                changed.push_back(at);
                outline = {std::min(outline.left, at.x), std::min(outline.top, at.y),
                           std::max(outline.right, at.x), std::max(outline.bottom, at.y)};
            }
        }
        ASSERT_GE(changed.size(), 20u) << "a frame shows the focus";
        EXPECT_EQ(outline.left, 0);
        EXPECT_EQ(outline.top, 0);
        EXPECT_GE(outline.bottom, 10) << "the frame holds the caption's height";
        EXPECT_GE(outline.right, 15) << "the frame holds the caption's width";
        for (const POINT& at : changed) {
            EXPECT_TRUE(at.x == outline.left || at.x == outline.right || at.y == outline.top ||
                        at.y == outline.bottom)
                << "changed inside the frame at " << at.x << ", " << at.y;
        }

        SetFocus(control("TextQuell"));
        EXPECT_EQ(pixelsOf(label), without) << "the frame goes with the focus";
    }
}

}  // namespace
}  // namespace trelvo
