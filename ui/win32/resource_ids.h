#pragma once

// The numbers of trelvo.exe's resources, for LoadImageW(GetModuleHandleW(nullptr),
// MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, 0). They live beside the window that loads
// its pictures by them; app/windows/trelvo.rc, which puts the pictures into trelvo.exe under
// these numbers, includes them from here.
#define TRELVO_ICON_PROGRAM 1        // 16, 32 and 48 pixels
#define TRELVO_ICON_OPEN_FOLDER 101  // 16 x 13: the buttons that choose a file
#define TRELVO_ICON_EDIT 102         // 18 x 18: the buttons that open a file in an editor
