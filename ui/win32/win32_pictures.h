#pragma once

#include <windows.h>

namespace trelvo {

// The window's pictures, drawn with GDI rather than loaded, so that the program needs nothing
// but its own executable. Each is an icon (a picture with a transparent background) in the size
// the window was designed with at 96 dpi, scaled to `dpi`. The caller destroys it (DestroyIcon).

// 32 x 32: a page of text with two arrows that swap a word for another.
HICON createWindowIconPicture(UINT dpi);
// 16 x 13: an open folder, for the buttons that choose a file.
HICON createOpenFolderPicture(UINT dpi);
// 18 x 18: a pencil on a page, for the buttons that open a file in an editor.
HICON createEditPicture(UINT dpi);

}  // namespace trelvo
