#pragma once

#include <QPixmap>

namespace trelvo {

// The window's pictures, drawn rather than loaded, so that the program needs no files but its
// own executable.

// 32 x 32: a page of text with two arrows that swap a word for another.
QPixmap windowIconPicture();
// 16 x 13: an open folder, for the buttons that choose a file.
QPixmap openFolderPicture();
// 18 x 18: a pencil on a page, for the buttons that open a file in an editor.
QPixmap editPicture();

}  // namespace trelvo
