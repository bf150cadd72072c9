#pragma once

#include <QSize>
#include <QWidget>

#include "ui/layout/control_table.h"

namespace trelvo {

// Qt's logical pixels stand for the pixels of a 96 dpi display; Qt scales them itself on other
// displays.
inline constexpr QSize kClientSize{pixelsOf(kClientWidthTwips), pixelsOf(kClientHeightTwips)};

// Creates every control of the window as a child of `window`, named, placed, captioned and
// styled, in their initial state as far as the control itself tells it; the window wires up
// their events and the rest of their state.
void createControls(QWidget& window);

}  // namespace trelvo
