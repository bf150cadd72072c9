/*
 * Compares the live window with a table of its controls, given as pixels at 96 dpi, and with fixed
 * values for its frame, icons, colours, tab order and starting state. The table drives most of the
 * checks: a test walks its rows, finds the control by name through the fixture, and reads kind,
 * font or place back from Windows with the helpers here. What is compared is therefore what the
 * system holds, not what the program's own layout code says of itself. Two tests send a change of
 * dpi and then measure again, one for tool tip areas and one for places, fonts and pictures.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tests/windows_window/window_fixture.h"
#include "ui/commands/window_commands.h"
#include "ui/layout/control_table.h"
#include "ui/win32/win32_layout.h"

namespace trelvo {
namespace {

using testing::className;
using testing::placeInParent;
using testing::toolTipText;
using testing::Win32WindowTest;
using testing::windowTextUtf8;

// Told apart by window class and style bits in kindOf, since Windows has one class for both sorts
// of label and one for buttons and check boxes alike.
enum class Kind { Label, ClickableLabel, TextBox, Button, PictureButton, CheckBox };
// Credit is bold as well as underlined, and its face comes from a list of its own; expectLook
// derives all three properties from this one value.
enum class Look { Plain, Bold, Credit };

// One row of the table. An empty caption or tool tip is itself an expectation: the control must
// then have none. The text is UTF-8 and is compared with the window's text after conversion.
struct ExpectedControl {
    const char* name;
    Kind kind;
    std::string caption;
    std::string toolTip;
    RECT pixels;  // left, top, right, bottom at 96 dpi
    Look look = Look::Plain;
};

// Turns a size into the right and bottom edges a RECT holds, which lie just outside the box: at(8,
// 16, 297, 19) gives 8, 16, 305, 35.
RECT at(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

// The window's controls as its users know them, in pixels of a 96 dpi display.
const std::vector<ExpectedControl> kControls{
    {"Label1", Kind::Label, "Quelldatei", "", at(8, 0, 65, 17), Look::Bold},
    {"Label12", Kind::ClickableLabel, "Log's", "Logdatei ansehen", at(176, 0, 25, 17)},
    {"Label11", Kind::ClickableLabel, "Editor.ini", "Editor.ini bearbeiten", at(216, 0, 41, 17)},
    {"Label5", Kind::ClickableLabel, "Info", "Info!", at(272, 0, 25, 17)},
    {"Label7", Kind::ClickableLabel, "Hilfe", "Hilfe!", at(312, 0, 25, 17)},
    {"TextQuell", Kind::TextBox, "", "", at(8, 16, 297, 19)},
    {"Commandopen1", Kind::PictureButton, "", "Quelldatei öffnen", at(304, 16, 20, 20)},
    {"CommandEdit1", Kind::PictureButton, "", "Quelldatei editierern", at(328, 16, 20, 21)},
    {"Label2", Kind::Label, "Zieldatei", "", at(8, 40, 57, 17), Look::Bold},
    {"TextZiel", Kind::TextBox, "", "", at(8, 56, 297, 19)},
    {"Commandopen2", Kind::PictureButton, "", "Zieldatei öffnen", at(304, 56, 20, 20)},
    {"CommandEdit2", Kind::PictureButton, "", "Zieldatei editierern", at(328, 56, 20, 20)},
    {"Label3", Kind::Label, "Suchtext", "", at(8, 80, 65, 17), Look::Bold},
    {"Label4", Kind::Label, "Ersetzen durch...", "", at(184, 80, 105, 17), Look::Bold},
    {"TextSuch", Kind::TextBox, "", "geben Sie hier den Suchtext ein", at(8, 96, 153, 19)},
    {"CommandChange", Kind::Button, "<>", "austauschen", at(161, 96, 23, 20)},
    {"TextErsetz", Kind::TextBox, "", "geben Sie hier den Text ein, durch den ersetzt werden soll",
     at(184, 96, 153, 19)},
    {"Label10", Kind::Label, "Status:", "", at(7, 120, 33, 17)},
    {"TextStatus", Kind::TextBox, "", "", at(48, 120, 289, 17)},
    {"Label8", Kind::Label, "Startzeit:", "", at(8, 144, 41, 17)},
    {"TextStartzeit", Kind::TextBox, "", "", at(48, 144, 49, 17)},
    {"Check1", Kind::CheckBox, "Bestätigung bei überschreiben",
     "Überschreiben der Quelldatei bestätigen?", at(112, 144, 169, 17)},
    {"CommandExecute", Kind::Button, "Ausführen und speichern",
     "Suchen und Ersetzenvorgang einleiten und Datei speichern", at(112, 160, 153, 25), Look::Bold},
    {"Label9", Kind::Label, "Endzeit:", "", at(8, 168, 41, 17)},
    {"TextEndzeit", Kind::TextBox, "", "", at(48, 168, 49, 17)},
    {"Label6", Kind::ClickableLabel, kCreditCaption, kWebAddress, at(288, 168, 65, 17),
     Look::Credit},
};

// Works from the class name first, because the same style bit means different things to different
// classes. An unknown class or button type records a failure and still returns a kind, so the
// caller's remaining checks go on.
Kind kindOf(HWND control) {
    const std::wstring name = className(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (name == L"Static") {
        // Without SS_NOTIFY a static control sends its parent no clicks, so this bit is what
        // separates the two sorts of label.
        return (style & SS_NOTIFY) != 0 ? Kind::ClickableLabel : Kind::Label;
    }
    if (name == L"Edit") {
        return Kind::TextBox;
    }
    EXPECT_EQ(name, L"Button") << "unknown kind of control";
    // The button type is a number in the low bits, not a set of flags, so it has to be masked and
    // compared. BS_PUSHBUTTON is zero and could not be found by testing a bit.
    if ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
        return Kind::CheckBox;
    }
    EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
    return (style & BS_ICON) != 0 ? Kind::PictureButton : Kind::Button;
}

// Keeps the low byte of each character, which is enough for face names in ASCII like those of the
// font tables.
std::string narrowFace(const wchar_t* face) {
    std::string narrow;
    for (const wchar_t* c = face; *c != L'\0'; ++c) {
        narrow += static_cast<char>(*c);
    }
    return narrow;
}

// The face a font really draws with: the font mapper silently takes another for a face that is
// not installed.
std::string drawnFace(HFONT font) {
    // The font mapper makes its choice when a font is selected into a device context. One in
    // memory does for that and leaves the window alone.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    // The font belongs to the control; it is taken out again before the context is deleted, so
    // that it is not left selected anywhere.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return narrowFace(face);
}

// Comparing a std::string with the table's pointers compares the characters, not the addresses.
bool listed(const std::string& face, std::span<const char* const> faces) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// Reads the font back from the control and checks size, weight, underline and face. A failed
// ASSERT here leaves this function but not the calling test, which goes on to its next control.
void expectLook(HWND control, Look look, const char* name) {
    auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << name << ": a font of the window's own";
    LOGFONTW face{};
    ASSERT_NE(GetObjectW(font, sizeof(face), &face), 0) << name;
    // 8.25 points at 96 dpi, or a little smaller for a face wider than the design's; never
    // below 6 points.
    EXPECT_LE(-face.lfHeight, 11) << name;
    // A negative lfHeight gives the height of the characters without internal leading, hence the
    // sign change. At 96 dpi, 8.25 points are 8.25 * 96 / 72 = 11 pixels and 6 points are 8.
    EXPECT_GE(-face.lfHeight, 8) << name;
    EXPECT_EQ(face.lfWeight >= FW_BOLD, look != Look::Plain) << name << ": bold";
    EXPECT_EQ(face.lfUnderline != 0, look == Look::Credit) << name << ": underlined";
    // "MS Sans Serif" and "Arial" first; where the system lacks them (Wine), the next of the
    // table's faces, and one that is installed, not one the font mapper swaps.
    const std::string asked = narrowFace(face.lfFaceName);
    EXPECT_TRUE(listed(asked, look == Look::Credit
                                  ? std::span<const char* const>(kCreditFontFaces)
                                  : std::span<const char* const>(kWindowFontFaces)))
        << name << ": " << asked;
    // LOGFONT merely repeats the face that was asked for. A face missing from the system shows up
    // here, as the name of its substitute.
    EXPECT_EQ(drawnFace(font), asked) << name;
}

// A missing control ends the test at once, because the checks after it would all work on a null
// handle.
TEST_F(Win32WindowTest, EveryControlHasItsKindCaptionToolTipPlaceAndFont) {
    for (const ExpectedControl& expected : kControls) {
        SCOPED_TRACE(expected.name);
        HWND actual = control(expected.name);
        ASSERT_NE(actual, nullptr);
        EXPECT_EQ(kindOf(actual), expected.kind);
        EXPECT_EQ(windowTextUtf8(actual), expected.caption);
        EXPECT_EQ(toolTipText(window.toolTipControl(), window.handle(), actual), expected.toolTip);
        const RECT place = placeInParent(actual);
        EXPECT_EQ(place.left, expected.pixels.left);
        EXPECT_EQ(place.top, expected.pixels.top);
        EXPECT_EQ(place.right, expected.pixels.right);
        EXPECT_EQ(place.bottom, expected.pixels.bottom);
        expectLook(actual, expected.look, expected.name);
        EXPECT_EQ(GetDlgCtrlID(actual), controlId(expected.name)) << "the id the probe asks for";
    }
}

// RECT is a plain C structure without an operator for comparison.
bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Covers tips tied to an area of the window rather than to a control's own mouse messages. Such an
// area does not move with its control, so it has to be set again after a change of dpi.
TEST_F(Win32WindowTest, ToolTipsShowOverDisabledControlsAndFollowTheirPlaces) {
    HWND execute = control("CommandExecute");
    ASSERT_FALSE(IsWindowEnabled(execute));
    const std::string executeTip = "Suchen und Ersetzenvorgang einleiten und Datei speichern";
    EXPECT_EQ(testing::areaToolTipText(window.toolTipControl(), window.handle(), execute),
              executeTip)
        << "a disabled button gets no mouse: the window shows its tip";
    // No tip is set here: the status field's tip is expected to repeat the text just put into it.
    window.setText(Field::Status, "Status: Zieldatei geöffnet");
    EXPECT_EQ(
        testing::areaToolTipText(window.toolTipControl(), window.handle(), control("TextStatus")),
        "Status: Zieldatei geöffnet");
    // 120 dpi is a scale of 1.25. The areas are compared with where the controls now are, so this
    // test does not depend on how the scaled places are rounded.
    RECT suggested{0, 0, 800, 600};
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                 reinterpret_cast<LPARAM>(&suggested));
    for (const ExpectedControl& expected : kControls) {
        if (!expected.toolTip.empty()) {
            HWND shown = control(expected.name);
            EXPECT_TRUE(
                sameRect(testing::areaToolTipRect(window.toolTipControl(), window.handle(), shown),
                         placeInParent(shown)))
                << expected.name;
        }
    }
}

// What a control draws beside its caption: a check box's box and the gap after it, a button's
// raised edge.
int chromeOf(Kind kind) {
    switch (kind) {
        case Kind::CheckBox:
            // The width of the check mark comes from the system, so the sum follows its settings;
            // 4 pixels are allowed for the gap.
            return GetSystemMetrics(SM_CXMENUCHECK) + 4;
        case Kind::Button:
            // Counted for both sides: with an edge of 2 pixels this is 2 * (2 + 2) = 8.
            return 2 * (GetSystemMetrics(SM_CXEDGE) + 2);
        default:
            return 0;
    }
}

// A caption may fill its box, but must end a pixel before the next control on its line.
int roomOf(const std::vector<RECT>& places, const RECT& own) {
    // Starts from the box's own width and shrinks it to the nearest control that begins further
    // right on the same line. Label8 is 41 wide from 8, but TextStartzeit begins at 48, so 40
    // remain, and 39 after the last pixel is taken off.
    int room = own.right - own.left;
    for (const RECT& other : places) {
        // Also passes over the control itself, which is in the list too.
        if (other.left <= own.left) {
            continue;
        }
        // Negative when the two boxes lie wholly above one another, which then fails the test
        // below.
        const int overlap = std::min(own.bottom, other.bottom) - std::max(own.top, other.top);
        const int lower = std::min(own.bottom - own.top, other.bottom - other.top);
        // Two controls share a line when they overlap by at least half the height of the lower
        // box. Label8 (144 to 161) and CommandExecute (160 to 185) share one pixel of 17 and so do
        // not count as neighbours.
        if (2 * overlap >= lower) {
            room = std::min(room, static_cast<int>(other.left - own.left));
        }
    }
    return room - 1;
}

// Collects all places before measuring, since the room of one caption depends on the controls
// beside it.
TEST_F(Win32WindowTest, EveryCaptionFitsItsBoxInTheFontItDrawsWith) {
    std::vector<RECT> places;
    for (const ExpectedControl& expected : kControls) {
        places.push_back(placeInParent(control(expected.name)));
    }
    int captions = 0;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        const ExpectedControl& expected = kControls[i];
        if (expected.caption.empty()) {
            continue;
        }
        ++captions;
        HWND shown = control(expected.name);
        HDC dc = GetDC(shown);
        // The context from GetDC does not bring the control's font with it; without this selection
        // the text would be measured in another font.
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(shown, WM_GETFONT, 0, 0)));
        // Measured from the control's own text, whose length in UTF-16 units is what the call
        // below expects. The table's UTF-8 string would count an umlaut as two.
        const std::wstring caption = testing::windowText(shown);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(shown, dc);
        EXPECT_LE(extent.cx + chromeOf(expected.kind), roomOf(places, places[i]))
            << expected.name << ": \"" << expected.caption << "\"";
        EXPECT_LE(metrics.tmHeight, places[i].bottom - places[i].top) << expected.name;
    }
    // Guards against a loop that skips captions and so passes without having measured them.
    EXPECT_EQ(captions, 15) << "twelve labels, two buttons and the check box";
}

TEST_F(Win32WindowTest, TheWindowHoldsNoOtherControls) {
    std::vector<HWND> children;
    // A lambda that captures nothing converts to the callback Windows wants, so the vector travels
    // through the LPARAM. Returning TRUE keeps the enumeration going.
    EnumChildWindows(
        window.handle(),
        [](HWND child, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    // Beside the table's controls only the text boxes' names for a screen reader, unseen.
    int visible = 0;
    for (HWND child : children) {
        // Reads the child's own style bit. IsWindowVisible would also depend on whether the parent
        // is shown, and this test does not show the window.
        visible += (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0 ? 1 : 0;
    }
    EXPECT_EQ(visible, static_cast<int>(kControls.size()));
    // Catches a surplus control even when it is hidden: beyond the table, one child for each entry
    // of kFieldBoxes is allowed.
    EXPECT_EQ(children.size(), kControls.size() + kFieldBoxes.size());
}

TEST_F(Win32WindowTest, LabelsAreLeftAlignedPlainTextAndPictureButtonsShowAnIconAlone) {
    for (const ExpectedControl& expected : kControls) {
        const LONG style = GetWindowLongW(control(expected.name), GWL_STYLE);
        if (expected.kind == Kind::Label || expected.kind == Kind::ClickableLabel) {
            // The label type is a number under a mask, like the button type, and is compared as a
            // whole; SS_NOPREFIX is a separate flag.
            EXPECT_EQ(style & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << expected.name << ": one line";
            EXPECT_NE(style & SS_NOPREFIX, 0) << expected.name << ": an & is no mnemonic";
        }
        if (expected.kind == Kind::PictureButton) {
            EXPECT_NE(SendMessageW(control(expected.name), BM_GETIMAGE, IMAGE_ICON, 0), 0)
                << expected.name;
        }
    }
}

TEST_F(Win32WindowTest, FixedSizeWithoutMaximizeButtonAndTheClientAreaOfTheDesign) {
    const LONG style = GetWindowLongW(window.handle(), GWL_STYLE);
    EXPECT_NE(style & WS_CAPTION, 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "no frame to resize the window by";
    // Double clicks are a property of the window class, not of the window's style, and without
    // this one Windows sends no double click messages.
    EXPECT_NE(GetClassLongW(window.handle(), GCL_STYLE) & CS_DBLCLKS, 0u);
    RECT client;
    GetClientRect(window.handle(), &client);
    // In client pixels at 96 dpi. The control reaching furthest right, Label6, ends at 353 and the
    // lowest ones at 185.
    EXPECT_EQ(client.right, 354);
    EXPECT_EQ(client.bottom, 193);
}

TEST_F(Win32WindowTest, FirstShownInTheCentreOfTheScreenWithTheSourceFocused) {
    window.show();
    RECT frame;
    GetWindowRect(window.handle(), &frame);
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size has been filled in beforehand.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window.handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // The sum of two edges is twice the centre, which avoids a division. One pixel is allowed for
    // rounding: a frame 360 wide on a work area of 1365 starts at 502, and 502 + 862 = 1364.
    EXPECT_LE(std::abs((frame.left + frame.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (work.top + work.bottom)), 1);
    EXPECT_EQ(GetFocus(), control("TextQuell"));
    EXPECT_TRUE(IsWindowVisible(window.handle()));
}

TEST_F(Win32WindowTest, WindowHasAnIconOfThirtyTwoPixels) {
    auto* icon = reinterpret_cast<HICON>(SendMessageW(window.handle(), WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    EXPECT_EQ(colour.bmHeight, 32);
    // GetIconInfo makes new bitmaps that the caller has to delete. The icon itself stays with the
    // window and is not destroyed here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

// Checks the size of the bitmap inside the icon, which is smaller than the button around it: 16 by
// 13 on a button of 20 by 20.
TEST_F(Win32WindowTest, PictureButtonsShowTheirPicturesInTheirSizes) {
    const struct {
        const char* button;
        int width, height;
    } pictures[] = {{"Commandopen1", 16, 13},
                    {"Commandopen2", 16, 13},
                    {"CommandEdit1", 18, 18},
                    {"CommandEdit2", 18, 18}};
    for (const auto& expected : pictures) {
        auto* icon = reinterpret_cast<HICON>(
            SendMessageW(control(expected.button), BM_GETIMAGE, IMAGE_ICON, 0));
        ASSERT_NE(icon, nullptr) << expected.button;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, expected.width) << expected.button;
        EXPECT_EQ(colour.bmHeight, expected.height) << expected.button;
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// What a control's parent answers when the control asks for its colours.
struct Colours {
    HBRUSH background;
    COLORREF text;
    COLORREF textBackground;
};

// Sends the parent the message a control would send before it draws, so no painting is needed. The
// brush is handed back for comparison and is not deleted here.
Colours coloursOf(HWND window, HWND control, UINT message) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Two unlikely colours go in first, so that a handler which leaves the context untouched
    // cannot match an expected colour by chance.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    // Read after the message, because the parent answers partly through its return value and
    // partly by changing the context.
    const Colours colours{brush, GetTextColor(dc), GetBkColor(dc)};
    DeleteDC(dc);
    return colours;
}

TEST_F(Win32WindowTest, GreyDisplayFieldsAreDrawnOnTheButtonFaceAndStayEditable) {
    for (const char* name : {"TextStatus", "TextStartzeit", "TextEndzeit"}) {
        const Colours colours = coloursOf(window.handle(), control(name), WM_CTLCOLOREDIT);
        // GetSysColorBrush returns the system's shared brush for a colour, so comparing handles is
        // enough. The text background is checked as well, since the brush does not fill the cells
        // behind the letters.
        EXPECT_EQ(colours.background, GetSysColorBrush(COLOR_BTNFACE)) << name;
        EXPECT_EQ(colours.textBackground, GetSysColor(COLOR_BTNFACE)) << name;
        // A read-only edit box asks for its colours with WM_CTLCOLORSTATIC, so the grey must not
        // come from that style.
        EXPECT_EQ(GetWindowLongW(control(name), GWL_STYLE) & ES_READONLY, 0) << name;
    }
    for (const char* name : {"TextQuell", "TextZiel", "TextSuch", "TextErsetz"}) {
        const Colours colours = coloursOf(window.handle(), control(name), WM_CTLCOLOREDIT);
        EXPECT_NE(colours.background, GetSysColorBrush(COLOR_BTNFACE)) << name;
    }
}

TEST_F(Win32WindowTest, CreditLabelIsPureBlueAndTheOtherLabelsKeepTheSystemsColour) {
    EXPECT_EQ(coloursOf(window.handle(), control("Label6"), WM_CTLCOLORSTATIC).text,
              RGB(0, 0, 255));
    for (const char* name : {"Label1", "Label5", "Label10"}) {
        EXPECT_EQ(coloursOf(window.handle(), control(name), WM_CTLCOLORSTATIC).text,
                  GetSysColor(COLOR_WINDOWTEXT))
            << name;
    }
}

TEST_F(Win32WindowTest, TextBoxesHoldOneScrollingLineWithoutALengthLimit) {
    for (const char* name : kFieldBoxes) {
        HWND box = control(name);
        const LONG style = GetWindowLongW(box, GWL_STYLE);
        EXPECT_NE(style & ES_AUTOHSCROLL, 0) << name;
        EXPECT_EQ(style & ES_MULTILINE, 0) << name;
        // 0x7FFFFFFE is the largest limit a single-line edit box can report.
        EXPECT_GE(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << name;
    }
    // Beyond the 32767 characters an edit box takes by default.
    const std::string path(40000, 'x');
    window.setText(Field::Source, path);
    // Reading the text back checks both directions: a buffer too short in either one would cut the
    // path.
    EXPECT_EQ(window.text(Field::Source), path);
}

TEST_F(Win32WindowTest, InitialStateOfTheButtonsAndFlags) {
    EXPECT_EQ(SendMessageW(control("Check1"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(control("CommandExecute")));
    // The property holds the character code of the digit 0, which is 48. A property that is absent
    // reads as null, so the two cannot be confused.
    EXPECT_EQ(GetPropW(control("TextQuell"), L"Tag"), reinterpret_cast<HANDLE>(L'0'));
    EXPECT_EQ(GetPropW(control("TextZiel"), L"Tag"), reinterpret_cast<HANDLE>(L'0'));
    for (const char* name : kFieldBoxes) {
        EXPECT_EQ(windowTextUtf8(control(name)), "") << name;
    }
    EXPECT_EQ(window.statusToolTip(), "");
}

// Asks the dialog manager for the next stop from each control in turn, without moving the focus.
// The starting control, TextQuell, is not listed until the walk wraps round to it.
std::vector<std::string> tabWalk(const Win32MainWindow& window, int steps) {
    std::vector<std::string> names;
    HWND at = window.control("TextQuell");
    for (int i = 0; i < steps; ++i) {
        at = GetNextDlgTabItem(window.handle(), at, FALSE);
        // Control ids count up from kFirstControlId in the order of windowControls, so the
        // difference is the row to take the name from. An id below that range is listed as a
        // question mark.
        const int row = GetDlgCtrlID(at) - kFirstControlId;
        names.push_back(row >= 0 ? windowControls()[row].name : "?");
    }
    return names;
}

TEST_F(Win32WindowTest, TabMovesInTheDesignedOrderAndPassesOverTheDisabledExecuteButton) {
    window.show();
    const std::vector<std::string> withExecuteDisabled{
        "Commandopen1", "TextZiel",      "Commandopen2", "TextSuch", "TextErsetz",
        "TextStatus",   "CommandEdit1",  "CommandEdit2", "Check1",   "TextStartzeit",
        "TextEndzeit",  "CommandChange", "Label12",      "Label11",  "Label5",
        "Label7",       "Label6",        "TextQuell"};
    // Of the 26 controls 7 are plain labels and one button is disabled, which leaves 18 stops.
    // Eighteen steps therefore end on TextQuell again and prove that the round is closed.
    EXPECT_EQ(tabWalk(window, 18), withExecuteDisabled);

    EnableWindow(control("CommandExecute"), TRUE);
    const std::vector<std::string> withExecuteEnabled{
        "Commandopen1", "TextZiel",       "Commandopen2", "TextSuch",
        "TextErsetz",   "CommandExecute", "TextStatus"};
    // Seven steps reach just past the place where the enabled button joins the order, between
    // TextErsetz and TextStatus.
    EXPECT_EQ(tabWalk(window, 7), withExecuteEnabled);
    for (const ExpectedControl& expected : kControls) {
        const bool label = expected.kind == Kind::Label;
        EXPECT_EQ((GetWindowLongW(control(expected.name), GWL_STYLE) & WS_TABSTOP) != 0, !label)
            << expected.name << ": only a plain label takes no focus";
    }
}

// Sends the message Windows sends when the window moves to a display of 1.5 times the density, and
// expects everything to be scaled from the values at 96 dpi.
TEST_F(Win32WindowTest, AnotherDpiScalesPlacesSizesFontsAndPictures) {
    const UINT dpi = 144;
    RECT suggested{100, 100, 700, 500};
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(window.dpi(), dpi);
    RECT client;
    GetClientRect(window.handle(), &client);
    // MulDiv rounds to the nearest whole number, halves upwards: 354 becomes 531 and 193 becomes
    // 290. The suggested frame of 600 by 400 does not decide the client area.
    EXPECT_EQ(client.right, MulDiv(354, 144, 96));
    EXPECT_EQ(client.bottom, MulDiv(193, 144, 96));
    for (const ExpectedControl& expected : kControls) {
        const RECT place = placeInParent(control(expected.name));
        EXPECT_EQ(place.left, MulDiv(expected.pixels.left, 144, 96)) << expected.name;
        EXPECT_EQ(place.top, MulDiv(expected.pixels.top, 144, 96)) << expected.name;
        // Position and size are rounded separately, so the width is compared and not the right
        // edge. Label10 starts at 7 and is 33 wide, giving 11 and 50 and so an edge at 61, while
        // scaling its edge at 40 would give 60.
        EXPECT_EQ(place.right - place.left,
                  MulDiv(expected.pixels.right - expected.pixels.left, 144, 96))
            << expected.name;
        EXPECT_EQ(place.bottom - place.top,
                  MulDiv(expected.pixels.bottom - expected.pixels.top, 144, 96))
            << expected.name;
    }
    auto* font = reinterpret_cast<HFONT>(SendMessageW(control("Label1"), WM_GETFONT, 0, 0));
    LOGFONTW face{};
    GetObjectW(font, sizeof(face), &face);
    // Sizes in hundredths of a point, divided by 72 * 100: 8.25 points become 17 pixels at 144 dpi
    // and 6 points become 12.
    EXPECT_LE(-face.lfHeight, MulDiv(825, 144, 7200));
    EXPECT_GE(-face.lfHeight, MulDiv(600, 144, 7200));
    // Fetched after the change of dpi, because the button may by then hold a different icon. The
    // picture 18 pixels wide must now measure 27.
    auto* picture =
        reinterpret_cast<HICON>(SendMessageW(control("CommandEdit1"), BM_GETIMAGE, IMAGE_ICON, 0));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(picture, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, 27);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

}  // namespace
}  // namespace trelvo
