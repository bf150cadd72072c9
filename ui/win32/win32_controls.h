#pragma once

#include <windows.h>

#include <vector>

#include "ui/layout/control_table.h"

namespace trelvo {

// The child window of each kind of control in the table:
//   label           STATIC, left-aligned plain text on one line: what does not fit is cut, not
//                   wrapped onto a line the label has no room for
//   clickable label STATIC with SS_NOTIFY, so that it gets the mouse; a click is a press and a
//                   release on it, and the second press of a double-click is no new click; a
//                   Tab stop that shows the focus and clicks on Return and Space
//   text box        EDIT, one line that scrolls, no length limit; the grey ones the same
//   button          BUTTON; a picture button shows an icon and no caption
//   check box       BUTTON with BS_AUTOCHECKBOX
// Every control but the plain labels is a Tab stop. Each gets its caption, nothing else: the window
// places, sizes and styles them for its DPI.
std::vector<HWND> createControls(HWND window, HINSTANCE instance);

// What a clickable label sends its parent for a click: WM_COMMAND with this code and its id.
inline constexpr WORD kLabelClicked = STN_CLICKED;
// The same click, posted: for a caller that must not wait for the command (a screen reader).
void postLabelClick(HWND label);

}  // namespace trelvo
