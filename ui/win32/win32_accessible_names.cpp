/*
 * Turns a control's entry in the window's table into the traits a screen reader is told, and gives
 * a text box its name through a hidden label beside it. The two functions share no state: the
 * first only fills a value for the caller to attach, the second changes the window's children.
 */
#include "ui/win32/win32_accessible_names.h"

#include <oleacc.h>

#include <utility>

#include "platform/windows/wide_text.h"
#include "ui/layout/accessibility.h"

namespace trelvo {
AccessibleTraits accessibleTraitsOf(const ControlSpec& spec, std::function<void()> click) {
    AccessibleTraits traits;
    // A trait left empty or 0 leaves the system's answer in place, so a kind that falls out of the
    // switch untouched is described by its standard object alone. `click` is kept for a clickable
    // label only.
    switch (spec.kind) {
        case ControlKind::PictureButton:
            traits.name = widen(accessibleName(spec));
            traits.role = ROLE_SYSTEM_PUSHBUTTON;
            break;
        case ControlKind::Button:
            if (spec.command == WindowCommand::SwapTexts) {
                traits.name = widen(accessibleName(spec));
                traits.role = ROLE_SYSTEM_PUSHBUTTON;
            }
            break;
        case ControlKind::ClickableLabel: {
            const bool link = spec.command == WindowCommand::OpenWebPage;
            traits.name = widen(accessibleName(spec));
            traits.role = link ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_PUSHBUTTON;
            traits.defaultAction = link ? kJumpAction : kPressAction;
            traits.doDefaultAction = std::move(click);
            break;
        }
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::GreyTextBox:
        case ControlKind::CheckBox:
            break;
    }
    return traits;
}

bool nameTextBox(HWND box, std::string_view name) {
    const std::string caption = accessibleNameOf(name);
    HWND label =
        CreateWindowExW(0, L"STATIC", widen(caption).c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0,
                        0, 0, 0, GetParent(box), nullptr, GetModuleHandleW(nullptr), nullptr);
    // The label's handle is not kept: as a child window it is destroyed with the parent.
    if (label == nullptr) {
        return false;
    }
    // Right before the box: SetWindowPos puts a window behind the one it is given.
    HWND before = GetWindow(box, GW_HWNDPREV);
    // With children A, box, the label goes behind A: A, label, box. A box that comes first has
    // none before it, so the label goes to the top. Moving the box in this order later would part
    // the two.
    SetWindowPos(label, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

}  // namespace trelvo
