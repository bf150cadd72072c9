#include "ui/win32/win32_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/windows/wide_text.h"
#include "ui/layout/caption_room.h"
#include "ui/win32/win32_caption_line.h"
#include "ui/win32/win32_control_text.h"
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
            return {L"STATIC", kChild | WS_TABSTOP | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY};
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

struct LabelKeys {
    bool mousePressed = false;
    bool spacePressed = false;
};

void sendClick(HWND label) {
    SendMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), kLabelClicked),
                 reinterpret_cast<LPARAM>(label));
}

// The focus is shown as the system shows it on a check box: a dotted frame around the caption.
void paintWithFocus(HWND label) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(label, &paint);
    if (dc == nullptr) {
        return;
    }
    DefSubclassProc(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                    PRF_CLIENT | PRF_ERASEBKGND);
    if (GetFocus() == label) {
        RECT bounds;
        GetClientRect(label, &bounds);
        // The frame hugs the text: the label's lowest row lies under the box below it.
        RECT text{0, 0, 0, 0};
        const std::wstring caption = windowText(label);
        HGDIOBJ previous = SelectObject(dc, fontOf(label));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, previous);
        RECT frame{0, 0, std::min(text.right + 2, bounds.right),
                   std::min(text.bottom + 1, bounds.bottom - 1)};
        DrawFocusRect(dc, &frame);
    }
    EndPaint(label, &paint);
}

// A label that the user clicks as a link: pressed and released on it. The static control itself
// would report the press alone, and the second press of a double-click as a click of its own.
// From the keyboard it is a button: it takes the focus with Tab, shows it, and clicks on Return
// and on the release of Space.
LRESULT CALLBACK clickableLabelProcedure(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR data) {
    LabelKeys& keys = *reinterpret_cast<LabelKeys*>(data);
    switch (message) {
        case WM_LBUTTONDOWN:
            keys.mousePressed = true;
            SetCapture(label);
            return 0;
        case WM_LBUTTONDBLCLK:
            // The first click of the pair has started the command already.
            return 0;
        case WM_LBUTTONUP: {
            const bool wasPressed = keys.mousePressed;
            keys.mousePressed = false;
            if (GetCapture() == label) {
                ReleaseCapture();
            }
            RECT bounds;
            GetClientRect(label, &bounds);
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (wasPressed && PtInRect(&bounds, at)) {
                sendClick(label);
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            keys.mousePressed = false;
            break;
        case WM_GETDLGCODE: {
            // Return goes to the label, not to the dialog manager's default button.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            LRESULT code = DefSubclassProc(label, message, wParam, lParam);
            if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
                code |= DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_KEYDOWN:
            // A held key repeats: one command per press.
            if ((lParam & (1 << 30)) == 0) {
                if (wParam == VK_RETURN) {
                    keys.spacePressed = false;
                    sendClick(label);
                } else if (wParam == VK_SPACE) {
                    keys.spacePressed = true;
                }
            }
            return 0;
        case WM_KEYUP:
            if (wParam == VK_SPACE && keys.spacePressed) {
                keys.spacePressed = false;
                sendClick(label);
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            keys.spacePressed = false;
            InvalidateRect(label, nullptr, TRUE);
            break;
        case WM_PAINT:
            paintWithFocus(label);
            return 0;
        case WM_NCDESTROY:
            delete &keys;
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
                          reinterpret_cast<DWORD_PTR>(new LabelKeys));
    }
    return control;
}

}  // namespace

void postLabelClick(HWND label) {
    PostMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), kLabelClicked),
                 reinterpret_cast<LPARAM>(label));
}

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
