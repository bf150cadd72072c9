#pragma once

#include <windows.h>

#include <string>

namespace trelvo {

// The tool-tips of a window's controls: one tool-tip control that watches each control's mouse
// messages itself (TTF_SUBCLASS), so that no message loop has to relay them.
class Win32ToolTips {
  public:
    Win32ToolTips(HWND window, HINSTANCE instance);
    ~Win32ToolTips();
    Win32ToolTips(const Win32ToolTips&) = delete;
    Win32ToolTips& operator=(const Win32ToolTips&) = delete;

    // Shows `text` (UTF-8) over `control`; an empty text shows nothing. A disabled control gets
    // no mouse messages, which go to the window instead: the tip is also an area of the window,
    // where the control lies, so that it shows while the control is disabled.
    void add(HWND control, const std::string& text);
    void change(HWND control, const std::string& text);
    // After the control moved (another DPI).
    void moveArea(HWND control);
    // The text the tool-tip control holds for `control`, as it would show it.
    std::string text(HWND control) const;
    HWND handle() const { return toolTips_; }

  private:
    HWND window_;
    HWND toolTips_;
};

}  // namespace trelvo
