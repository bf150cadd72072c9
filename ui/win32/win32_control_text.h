#pragma once

#include <windows.h>

#include <string>

namespace trelvo {

// What a control shows, as the system holds it (UTF-16), and the font it is drawn with.
std::wstring windowText(HWND control);
HFONT fontOf(HWND control);

}  // namespace trelvo
