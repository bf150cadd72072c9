/*
 * Subclasses a static caption so that it paints its text level with the text of a box beside it.
 * Each paint looks the box up by id, measures both fonts and derives the offset, so nothing is
 * cached between paints. The subclass carries only the id, and there is nothing to free.
 */
#include "ui/win32/win32_caption_line.h"

#include <commctrl.h>

#include <string>

#include "ui/win32/win32_control_text.h"

namespace trelvo {
namespace {

int textHeight(HDC dc, HFONT font) {
    HGDIOBJ previous = SelectObject(dc, font);
    // The font is selected only for the measuring; the previous one goes back so that the caller's
    // DC is left as it was.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    return metrics.tmHeight;
}

// Where the caption's text begins, in its own client coordinates: its middle on the middle of
// the box's text line.
int textTop(HWND caption, HDC dc, int boxId) {
    HWND box = GetDlgItem(GetParent(caption), boxId);
    const int captionHeight = textHeight(dc, fontOf(caption));
    // Without the box the text starts at the top of the caption.
    if (box == nullptr) {
        return 0;
    }
    RECT line{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    POINT lineTop{0, line.top};
    // EM_GETRECT answers in the box's coordinates, so the line's top is carried over into the
    // caption's. If it maps to 4, with a box font 16 high and a caption font 13 high, the text
    // starts at 4 + (16 - 13) / 2 = 5.
    MapWindowPoints(box, caption, &lineTop, 1);
    const int boxHeight = textHeight(dc, fontOf(box));
    return lineTop.y + (boxHeight - captionHeight) / 2;
}

// The caption as a static control draws it, on the parent's colours, only lower.
void paint(HWND caption, HDC dc, int boxId) {
    RECT area;
    GetClientRect(caption, &area);
    // The parent may set the text colour on this DC while it answers with the brush, so it is
    // asked before the text is drawn.
    auto* background = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(caption), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(caption)));
    FillRect(dc, &area, background != nullptr ? background : GetSysColorBrush(COLOR_BTNFACE));
    const int top = textTop(caption, dc, boxId);
    const std::wstring text = windowText(caption);
    HGDIOBJ previous = SelectObject(dc, fontOf(caption));
    // Keeps the text from painting its own background over the brush.
    const int mode = SetBkMode(dc, TRANSPARENT);
    RECT place{area.left, top, area.right, area.bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, mode);
    SelectObject(dc, previous);
}

LRESULT CALLBACK captionProcedure(HWND caption, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR, DWORD_PTR boxId) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT painting;
            HDC dc = BeginPaint(caption, &painting);
            paint(caption, dc, static_cast<int>(boxId));
            EndPaint(caption, &painting);
            return 0;
        }
        // Here wParam brings the DC. The clickable label's procedure paints through this message,
        // so such a caption is lowered too.
        case WM_PRINTCLIENT:
            paint(caption, reinterpret_cast<HDC>(wParam), static_cast<int>(boxId));
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint fills the background itself
        case WM_NCDESTROY:
            RemoveWindowSubclass(caption, captionProcedure, 0);
            break;
    }
    return DefSubclassProc(caption, message, wParam, lParam);
}

}  // namespace

void drawOnTheLineOfBox(HWND caption, int boxId) {
    SetWindowSubclass(caption, captionProcedure, 0, static_cast<DWORD_PTR>(boxId));
}

}  // namespace trelvo
