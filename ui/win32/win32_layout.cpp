/*
 * Finds table rows by name and turns the table's twips into pixels at a given DPI.
 */
#include "ui/win32/win32_layout.h"

#include <stdexcept>
#include <string>

namespace trelvo {

int controlRow(std::string_view name) {
    const auto controls = windowControls();
    for (std::size_t row = 0; row < controls.size(); ++row) {
        if (name == controls[row].name) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

int controlId(std::string_view name) {
    const int row = controlRow(name);
    if (row < 0) {
        throw std::logic_error("the window has no control " + std::string(name));
    }
    return kFirstControlId + row;
}

// Width and height are scaled on their own, so equal sizes stay equal wherever they stand. Edges
// may shift a pixel: at 144 dpi, left 5 and width 5 become 8 and 8, so right is 16, not 15.
RECT controlRect(const ControlSpec& spec, UINT dpi) {
    const int left = scaledPixels(pixelsOf(spec.left), dpi);
    const int top = scaledPixels(pixelsOf(spec.top), dpi);
    return {left, top, left + scaledPixels(pixelsOf(spec.width), dpi),
            top + scaledPixels(pixelsOf(spec.height), dpi)};
}

SIZE clientSize(UINT dpi) {
    return {scaledPixels(pixelsOf(kClientWidthTwips), dpi),
            scaledPixels(pixelsOf(kClientHeightTwips), dpi)};
}

}  // namespace trelvo
