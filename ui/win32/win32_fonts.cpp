/*
 * Picks an installed face for each font group and measures the table's captions in it to find the
 * largest height at which they fit at a given DPI. The constructor drives this: a face is chosen
 * from a preference list, then candidate fonts are created, measured against the control table and
 * deleted until one fits. The object owns the three resulting handles until its destructor, so
 * controls must be given other fonts before it goes.
 */
#include "ui/win32/win32_fonts.h"

#include "platform/windows/wide_text.h"
#include "ui/layout/caption_room.h"
#include "ui/win32/win32_layout.h"

namespace trelvo {
namespace {

// Below 6 points a caption is no longer comfortable to read; a face that needs less is not
// sought.
constexpr int kSmallestHundredthsOfAPoint = 600;

int CALLBACK noteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one face of the family is enough
}

// Asks GDI to enumerate the family by name; the callback sets `found` through the LPARAM, so it
// stays false when nothing matches.
bool faceInstalled(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters and a terminator, the limit of lfFaceName.
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

HFONT createFont(const std::wstring& face, int height, bool bold, bool underline) {
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, underline ? TRUE : FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
}

// Measures with `font` on the screen DC and stops at the first caption that is too wide or too
// tall. A group without text captions fits at any size.
bool everyCaptionFits(HFONT font, ControlFont group, UINT dpi) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    bool fits = true;
    for (const ControlSpec& spec : windowControls()) {
        if (spec.font != group || spec.caption[0] == '\0' || spec.picture != Picture::None) {
            continue;
        }
        const std::wstring caption = widen(spec.caption);
        SIZE extent{};
        GetTextExtentPoint32W(screen, caption.c_str(), static_cast<int>(caption.size()), &extent);
        const int needed = extent.cx + captionDecorationWidth(spec.kind, dpi);
        if (needed > scaledPixels(captionRoom(spec), dpi) ||
            metrics.tmHeight > scaledPixels(pixelsOf(spec.height), dpi)) {
            fits = false;
            break;
        }
    }
    // The font must leave the DC before the caller may delete it.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return fits;
}

// The design's 8.25 pt where the face allows it; a face wider than the design's is made a
// little smaller, so that each caption of `group` stays inside its box.
HFONT fittedFont(const std::wstring& face, UINT dpi, ControlFont group) {
    const bool bold = group != ControlFont::Default;
    const bool underline = group == ControlFont::Credit;
    const int smallest = MulDiv(kSmallestHundredthsOfAPoint, static_cast<int>(dpi), 7200);
    // Heights are positive here and negated for CreateFontW. At 96 dpi the start is 11 and
    // `smallest` is 8, so 11, 10 and 9 are measured.
    for (int height = -controlFontHeight(dpi); height > smallest; --height) {
        HFONT font = createFont(face, -height, bold, underline);
        if (everyCaptionFits(font, group, dpi)) {
            return font;
        }
        DeleteObject(font);
    }
    // The smallest size is returned unmeasured, so a caption may still not fit.
    return createFont(face, -smallest, bold, underline);
}

}  // namespace

// `preferred` must not be empty, since the fallback reads its first element.
std::wstring installedFace(std::span<const char* const> preferred) {
    for (const char* face : preferred) {
        std::wstring wide = widen(face);
        if (faceInstalled(wide)) {
            return wide;
        }
    }
    return widen(preferred.front());
}

int controlFontHeight(UINT dpi) {
    // 8.25 points: 825/100 of 1/72 inch.
    return -MulDiv(825, static_cast<int>(dpi), 7200);
}

int captionDecorationWidth(ControlKind kind, UINT dpi) {
    switch (kind) {
        case ControlKind::CheckBox:
            // The box and the gap before the caption.
            return GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + scaledPixels(4, dpi);
        // With a 2-pixel edge at 96 dpi this gives 2 * (2 + 2) = 8 pixels.
        case ControlKind::Button:
            // The raised edge and a pixel of air on either side.
            return 2 * (GetSystemMetricsForDpi(SM_CXEDGE, dpi) + scaledPixels(2, dpi));
        default:
            return 0;
    }
}

// Regular and bold share a face but are fitted separately, so their heights can differ.
Win32Fonts::Win32Fonts(UINT dpi) {
    const std::wstring windowFace = installedFace(kWindowFontFaces);
    regular_ = fittedFont(windowFace, dpi, ControlFont::Default);
    bold_ = fittedFont(windowFace, dpi, ControlFont::Bold);
    credit_ = fittedFont(installedFace(kCreditFontFaces), dpi, ControlFont::Credit);
}

Win32Fonts::~Win32Fonts() {
    DeleteObject(regular_);
    DeleteObject(bold_);
    DeleteObject(credit_);
}

// The handle stays owned by this object; callers must not delete it.
HFONT Win32Fonts::of(ControlFont font) const {
    switch (font) {
        case ControlFont::Bold:
            return bold_;
        case ControlFont::Credit:
            return credit_;
        case ControlFont::Default:
            break;
    }
    return regular_;
}

}  // namespace trelvo
