#include "ui/win32/win32_accessible_names.h"

#include <oleacc.h>

#include <array>
#include <utility>

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

// Each text box and the label that names it on the screen.
constexpr std::array<std::pair<const char*, const char*>, 7> kLabelOfBox{{
    {"TextQuell", "Label1"},
    {"TextZiel", "Label2"},
    {"TextSuch", "Label3"},
    {"TextErsetz", "Label4"},
    {"TextStatus", "Label10"},
    {"TextStartzeit", "Label8"},
    {"TextEndzeit", "Label9"},
}};

std::string captionOf(std::string_view name) {
    for (const ControlSpec& spec : windowControls()) {
        if (spec.name == name) {
            return spec.caption;
        }
    }
    return "";
}

}  // namespace

std::string captionOfBox(std::string_view box) {
    for (const auto& [boxName, label] : kLabelOfBox) {
        if (box == boxName) {
            std::string caption = captionOf(label);
            // "Status:" is read as "Status": the colon only sets the caption off on the screen.
            if (!caption.empty() && caption.back() == ':') {
                caption.pop_back();
            }
            return caption;
        }
    }
    return "";
}

AccessibleTraits accessibleTraitsOf(const ControlSpec& spec, std::function<void()> click) {
    AccessibleTraits traits;
    switch (spec.kind) {
        case ControlKind::PictureButton:
            traits.name = widen(spec.toolTip);
            traits.role = ROLE_SYSTEM_PUSHBUTTON;
            break;
        case ControlKind::Button:
            if (spec.command == WindowCommand::SwapTexts) {
                traits.name = widen(kSwapButtonName);
                traits.role = ROLE_SYSTEM_PUSHBUTTON;
            }
            break;
        case ControlKind::ClickableLabel: {
            const bool link = spec.command == WindowCommand::OpenWebPage;
            traits.name = widen(spec.caption);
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
    const std::string caption = captionOfBox(name);
    HWND label =
        CreateWindowExW(0, L"STATIC", widen(caption).c_str(), WS_CHILD | SS_LEFT | SS_NOPREFIX, 0,
                        0, 0, 0, GetParent(box), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (label == nullptr) {
        return false;
    }
    // Right before the box: SetWindowPos puts a window behind the one it is given.
    HWND before = GetWindow(box, GW_HWNDPREV);
    SetWindowPos(label, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

}  // namespace trelvo
