#include "ui/win32/win32_tool_tips.h"

#include <commctrl.h>

#include <vector>

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

// The size of the tool information that every version of the common controls accepts; the
// full size of newer headers is refused by the version without a manifest.
TOOLINFOW toolFor(HWND window, HWND control) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

// The same tip as an area of the window, known by the control's id.
TOOLINFOW areaFor(HWND window, HWND control) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    GetWindowRect(control, &tool.rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&tool.rect), 2);
    return tool;
}

}  // namespace

Win32ToolTips::Win32ToolTips(HWND window, HINSTANCE instance)
    : window_(window),
      toolTips_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                instance, nullptr)) {
    // A status longer than the screen is wide still fits: the tip breaks it into lines.
    SendMessageW(toolTips_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN) / 2);
}

Win32ToolTips::~Win32ToolTips() {
    DestroyWindow(toolTips_);
}

void Win32ToolTips::add(HWND control, const std::string& text) {
    std::wstring wide = widen(text);
    for (TOOLINFOW tool : {toolFor(window_, control), areaFor(window_, control)}) {
        tool.lpszText = wide.data();
        SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Win32ToolTips::change(HWND control, const std::string& text) {
    std::wstring wide = widen(text);
    for (TOOLINFOW tool : {toolFor(window_, control), areaFor(window_, control)}) {
        tool.lpszText = wide.data();
        SendMessageW(toolTips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void Win32ToolTips::moveArea(HWND control) {
    TOOLINFOW area = areaFor(window_, control);
    SendMessageW(toolTips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&area));
}

std::string Win32ToolTips::text(HWND control) const {
    // The tool-tip control copies its text without a limit into older versions' buffers: the
    // buffer is as long as any text this window gives it could be.
    std::vector<wchar_t> buffer(std::size_t{64} * 1024, L'\0');
    TOOLINFOW tool = toolFor(window_, control);
    tool.lpszText = buffer.data();
    SendMessageW(toolTips_, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
    buffer.back() = L'\0';
    return narrow(buffer.data());
}

}  // namespace trelvo
