#include "ui/win32/win32_fonts.h"

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

int CALLBACK noteFaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one face of the family is enough
}

bool faceInstalled(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

HFONT createFont(const std::wstring& face, UINT dpi, bool bold, bool underline) {
    return CreateFontW(controlFontHeight(dpi), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                       underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       face.c_str());
}

}  // namespace

std::wstring installedFace(std::span<const char* const> preferred) {
    for (const char* face : preferred) {
        const std::wstring wide = widen(face);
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

Win32Fonts::Win32Fonts(UINT dpi) {
    const std::wstring windowFace = installedFace(kWindowFontFaces);
    regular_ = createFont(windowFace, dpi, false, false);
    bold_ = createFont(windowFace, dpi, true, false);
    credit_ = createFont(installedFace(kCreditFontFaces), dpi, true, true);
}

Win32Fonts::~Win32Fonts() {
    DeleteObject(regular_);
    DeleteObject(bold_);
    DeleteObject(credit_);
}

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
