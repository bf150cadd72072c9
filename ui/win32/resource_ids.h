#pragma once

// The numbers of trelvo.exe's resources, for LoadImageW(GetModuleHandleW(nullptr),
// MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, 0). The window asks for them by these
// numbers, and app/windows/trelvo.rc, which links the window into the program, includes them
// from here.
#define TRELVO_ICON_PROGRAM 1        // 16, 32 and 48 pixels
#define TRELVO_ICON_OPEN_FOLDER 101  // 16 x 13: the buttons that choose a file
#define TRELVO_ICON_EDIT 102         // 18 x 18: the buttons that open a file in an editor
