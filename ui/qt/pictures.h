#pragma once

#include <QIcon>
#include <QPixmap>

namespace trelvo {

// The window's pictures, drawn rather than loaded, so that the program needs no files but its
// own executable. Each is designed in the pixels of a 96 dpi display. The button pictures draw
// themselves anew at every size and device pixel ratio they are shown at; the window icon is
// drawn at the ratio asked for (1: the design's own pixels).

// 32 x 32: a page of text with two arrows that swap a word for another.
QPixmap windowIconPicture(qreal devicePixelRatio = 1);
// 16 x 13: an open folder, for the buttons that choose a file.
QIcon openFolderIcon();
// 18 x 18: a pencil on a page, for the buttons that open a file in an editor.
QIcon editIcon();

}  // namespace trelvo
