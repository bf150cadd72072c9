/*
 * Finds the spoken name of a control by the first rule that fits, looking up labels in the control
 * table.
 */
#include "ui/layout/accessibility.h"

#include <stdexcept>
#include <string_view>

namespace trelvo {
namespace {

const ControlSpec& controlNamed(std::string_view name) {
    for (const ControlSpec& spec : windowControls()) {
        if (name == spec.name) {
            return spec;
        }
    }
    // An unknown name is a mistake in the tables or the calling code, for instance a label renamed
    // in the control table but not in kBoxCaptions.
    throw std::logic_error("the window has no control " + std::string(name));
}

// "Status:" is read as "Status": the colon only separates the caption from its box on screen.
std::string withoutColon(std::string caption) {
    // The check for empty comes first, since back() on an empty string is undefined.
    if (!caption.empty() && caption.back() == ':') {
        caption.pop_back();
    }
    return caption;
}

}  // namespace

std::string accessibleName(const ControlSpec& spec) {
    for (const BoxCaption& named : kBoxCaptions) {
        if (std::string_view(spec.name) == named.box) {
            return withoutColon(controlNamed(named.label).caption);
        }
    }
    // The button is recognised by its command, so renaming the control does not break this.
    if (spec.command == WindowCommand::SwapTexts) {
        return kSwapButtonName;
    }
    if (spec.kind == ControlKind::PictureButton) {
        return spec.toolTip;
    }
    return spec.caption;
}

std::string accessibleNameOf(std::string_view name) {
    return accessibleName(controlNamed(name));
}

}  // namespace trelvo
