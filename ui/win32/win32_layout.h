#pragma once

#include <windows.h>

#include <string_view>

#include "ui/layout/control_table.h"

namespace trelvo {

// Where the controls of the table stand in a Win32 window, at any DPI. The table is in twips,
// 15 to a pixel at 96 dpi; other displays scale those pixels by their DPI.

// Every control's child-window id: its row of the table after this base. The ids below it
// belong to the dialog manager (IDOK, IDCANCEL), which the message loop uses for Tab.
inline constexpr int kFirstControlId = 1000;

// The row of `name` in the table, or -1.
int controlRow(std::string_view name);
// The child-window id of `name`; throws std::logic_error for a name the table does not hold.
int controlId(std::string_view name);

// 96-dpi pixels at `dpi`.
inline int scaledPixels(int pixels, UINT dpi) {
    return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}
// The control's place and size in the client area at `dpi`.
RECT controlRect(const ControlSpec& spec, UINT dpi);
// The client area at `dpi`: 354 x 193 at 96 dpi.
SIZE clientSize(UINT dpi);

}  // namespace trelvo
