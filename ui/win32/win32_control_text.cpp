/*
 * Reads a control's text and font through the system's own calls.
 */
#include "ui/win32/win32_control_text.h"

namespace trelvo {

// The extra character is for the terminating null; the text is then cut to the length really
// copied, and is empty on failure.
std::wstring windowText(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

// Null when the control uses the system font.
HFONT fontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

}  // namespace trelvo
