#include "ui/layout/caption_room.h"

#include <algorithm>

namespace trelvo {
namespace {

// Controls of one line share most of their height; a box of the next line that reaches a pixel
// up into this one (the edit buttons below "Hilfe") is no neighbour.
bool sameLine(const ControlSpec& a, const ControlSpec& b) {
    const int overlap = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return 2 * overlap >= std::min(a.height, b.height);
}

}  // namespace

int captionRoom(const ControlSpec& spec) {
    int room = pixelsOf(spec.width);
    for (const ControlSpec& other : windowControls()) {
        if (&other != &spec && other.left > spec.left && sameLine(spec, other)) {
            room = std::min(room, pixelsOf(other.left) - pixelsOf(spec.left));
        }
    }
    return room - 1;
}

const ControlSpec* boxBeside(const ControlSpec& caption) {
    if (caption.kind != ControlKind::Label) {
        return nullptr;
    }
    const ControlSpec* nearest = nullptr;
    for (const ControlSpec& other : windowControls()) {
        if (&other != &caption && other.left > caption.left && sameLine(caption, other) &&
            (nearest == nullptr || other.left < nearest->left)) {
            nearest = &other;
        }
    }
    const bool isBox = nearest != nullptr && (nearest->kind == ControlKind::TextBox ||
                                              nearest->kind == ControlKind::GreyTextBox);
    return isBox ? nearest : nullptr;
}

}  // namespace trelvo
