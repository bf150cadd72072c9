#include "ui/win32/win32_controls.h"

#include <commctrl.h>

#include "platform/windows/wide_text.h"
#include "ui/caption_room.h"
#include "ui/win32/win32_caption_line.h"
#include "ui/win32/win32_layout.h"

namespace trelvo {
namespace {

using K = ControlKind;

struct Creation {
    const wchar_t* windowClass;
    DWORD style;
    DWORD extendedStyle = 0;
};

Creation creationOf(const ControlSpec& spec) {
    // Neighbours overlap by a pixel here and there (a label over the edge of the box below it):
    // each control clips its siblings above it, so the Tab stops, which lie on top, stay whole.
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (spec.kind) {
        case K::Label:
            return {L"STATIC", kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX};
        case K::ClickableLabel:
            return {L"STATIC", kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY};
        case K::TextBox:
            return {L"EDIT", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case K::GreyTextBox:
            // A display field: a flat, thin border leaves its narrow width to the time it shows.
            return {L"EDIT", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER};
        case K::Button:
            return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON};
        case K::PictureButton:
            return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON | BS_ICON};
        case K::CheckBox:
            return {L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX};
    }
    return {L"STATIC", kChild};
}

// A link-like click: pressed and released on the label. The static control itself would report
// the press alone, and the second press of a double-click as a click of its own.
LRESULT CALLBACK clickableLabelProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR pressed) {
    bool& isPressed = *reinterpret_cast<bool*>(pressed);
    switch (message) {
        case WM_LBUTTONDOWN:
            isPressed = true;
            SetCapture(label);
            return 0;
        case WM_LBUTTONDBLCLK:
            // The first click of the pair has started the command already.
            return 0;
        case WM_LBUTTONUP: {
            const bool wasPressed = isPressed;
            isPressed = false;
            if (GetCapture() == label) {
                ReleaseCapture();
            }
            RECT bounds;
            GetClientRect(label, &bounds);
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (wasPressed && PtInRect(&bounds, at)) {
                SendMessageW(GetParent(label), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(label), kLabelClicked),
                             reinterpret_cast<LPARAM>(label));
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            isPressed = false;
            break;
        case WM_NCDESTROY:
            delete &isPressed;
            RemoveWindowSubclass(label, clickableLabelProcedure, 0);
            break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

HWND createControl(const ControlSpec& spec, int id, HWND window, HINSTANCE instance) {
    const Creation creation = creationOf(spec);
    const std::wstring caption = spec.kind == K::PictureButton ? L"" : widen(spec.caption);
    HWND control = CreateWindowExW(
        creation.extendedStyle, creation.windowClass, caption.c_str(), creation.style, 0, 0, 0, 0,
        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control == nullptr) {
        return nullptr;
    }
    if (spec.kind == K::TextBox || spec.kind == K::GreyTextBox) {
        // 0: as long as memory allows, instead of the 32767 characters an edit box takes.
        SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
    }

    if (const ControlSpec* box = boxBeside(spec)) {
        drawOnTheLineOfBox(control, controlId(box->name));
    }
    if (spec.kind == K::ClickableLabel) {
        SetWindowSubclass(control, clickableLabelProcedure, 0,
                          reinterpret_cast<DWORD_PTR>(new bool(false)));
    }
    return control;
}

}  // namespace

std::vector<HWND> createControls(HWND window, HINSTANCE instance) {
    std::vector<HWND> controls;
    const auto specs = windowControls();
    for (std::size_t row = 0; row < specs.size(); ++row) {
        controls.push_back(
            createControl(specs[row], kFirstControlId + static_cast<int>(row), window, instance));
    }
    return controls;
}

}  // namespace trelvo
