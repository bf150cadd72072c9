#pragma once

#include <QSize>
#include <QWidget>

namespace trelvo {

// The window was laid out in twips, 15 to a pixel at 96 dpi. Qt's logical pixels stand for the
// pixels of a 96 dpi display; Qt scales them itself on other displays.
inline constexpr int kTwipsPerPixel = 15;
constexpr int pixelsOf(int twips) {
    return twips / kTwipsPerPixel;
}

// The client area: 5310 x 2895 twips.
inline constexpr QSize kClientSize{pixelsOf(5310), pixelsOf(2895)};

// Creates every control of the window as a child of `window`, named, placed, captioned and
// styled, in their initial state as far as the control itself tells it; the window wires up
// their events and the rest of their state.
void createControls(QWidget& window);

}  // namespace trelvo
