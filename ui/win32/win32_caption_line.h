#pragma once

#include <windows.h>

namespace trelvo {

// A caption that names a box on its own line ("Status:" before its field) draws its text on
// the line where the box draws its own: an edit control puts its text at the top of its
// formatting rectangle, a static control at the top of its cell, and the two do not meet at any
// DPI. The caption keeps its place and size; only its text moves within it, and it is measured
// anew at each paint, so that a new DPI or font needs nothing else. `boxId` is the box's
// child-window id under the same parent.
void drawOnTheLineOfBox(HWND caption, int boxId);

}  // namespace trelvo
