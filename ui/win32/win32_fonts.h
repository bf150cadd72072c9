#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "ui/layout/control_table.h"

namespace trelvo {

// The three faces of the window at one DPI: the window's own font ("MS Sans Serif" 8.25 pt),
// the same bold, and the credit label's bold, underlined "Arial". A face that is not installed
// gives way to the next one of the table's list; where that one is wider than the design's, it
// is made a little smaller, so that every caption stays inside its box.
class Win32Fonts {
  public:
    explicit Win32Fonts(UINT dpi);
    ~Win32Fonts();
    Win32Fonts(const Win32Fonts&) = delete;
    Win32Fonts& operator=(const Win32Fonts&) = delete;

    HFONT of(ControlFont font) const;

  private:
    HFONT regular_;
    HFONT bold_;
    HFONT credit_;
};

// The first of `preferred` that the system has, else the first of them (the font mapper then
// picks its nearest face).
std::wstring installedFace(std::span<const char* const> preferred);

// The character height of 8.25 points at `dpi`, as CreateFontW takes it (negative: the height
// of the characters, not of the cell).
int controlFontHeight(UINT dpi);

// What a control of `kind` draws beside its caption: a check box's box, a button's edge.
int captionDecorationWidth(ControlKind kind, UINT dpi);

}  // namespace trelvo
