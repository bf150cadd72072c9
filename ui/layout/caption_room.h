#pragma once

#include "ui/layout/control_table.h"

namespace trelvo {

// The pixels a control's caption may take at 96 dpi: its box, but no further than the next
// control to its right on the same line (the time labels reach one pixel into their fields),
// less one pixel so that the caption never touches what follows it.
int captionRoom(const ControlSpec& spec);

// The text box that a caption names on its own line ("Status:" before its field), or null for
// a caption that stands above its box or names none. Such a caption is drawn on the line of
// the box's text, not at the top of its own cell.
const ControlSpec* boxBeside(const ControlSpec& caption);

}  // namespace trelvo
