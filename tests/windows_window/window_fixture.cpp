/*
 * Reads back what the tests compare: a window's text, class, place and tool tips, asked of the
 * controls by message and not of the program's objects. Texts pass through `narrow` so that they
 * can be compared with UTF-8 literals.
 */
#include "tests/windows_window/window_fixture.h"

#include <commctrl.h>

#include <vector>

#include "platform/windows/wide_text.h"

namespace trelvo::testing {

// WM_GETTEXT itself: GetWindowTextW gives a control of another process only the text that it
// was created with, not what was typed into it since.
std::wstring windowText(HWND window) {
    // A window that hangs costs at most five seconds per call. The length then stays 0 and the
    // text comes back empty.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    // One more for the closing null, which WM_GETTEXT counts in the size but not in its result.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

std::string windowTextUtf8(HWND window) {
    return narrow(windowText(window));
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

RECT placeInParent(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    // Treats the rectangle as two points, its upper left and lower right corner.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

namespace {

// The buffer starts zeroed, so a tool without a text gives an empty string.
std::string tipText(HWND toolTips, HWND parent, UINT_PTR id) {
    std::vector<wchar_t> buffer(4096, L'\0');
    TOOLINFOW tool{};
    // The size without the structure's last field, which older common controls also accept.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = parent;
    tool.uId = id;
    tool.lpszText = buffer.data();
    SendMessageW(toolTips, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
    return narrow(buffer.data());
}

}  // namespace

// This tool is identified by the control's window handle, the area tool below by its control id.
std::string toolTipText(HWND toolTips, HWND parent, HWND control) {
    return tipText(toolTips, parent, reinterpret_cast<UINT_PTR>(control));
}

std::string areaToolTipText(HWND toolTips, HWND parent, HWND control) {
    return tipText(toolTips, parent, static_cast<UINT_PTR>(GetDlgCtrlID(control)));
}

// Without such a tool the rectangle stays all zeros.
RECT areaToolTipRect(HWND toolTips, HWND parent, HWND control) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = parent;
    tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    SendMessageW(toolTips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
    return tool.rect;
}

}  // namespace trelvo::testing
