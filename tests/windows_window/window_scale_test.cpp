// The window at the DPIs of today's displays (100 %, 125 %, 150 %, 200 %): the pixels its
// captions and pictures really draw there.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/windows_window/window_fixture.h"

namespace trelvo {
namespace {

using testing::Win32WindowTest;

constexpr UINT kDpis[] = {96, 120, 144, 192};

void changeDpi(HWND window, UINT dpi) {
    RECT suggested{100, 100, 900, 700};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// A control's client area as it paints it, pixel by pixel (0x00RRGGBB).
std::vector<std::uint32_t> clientPixels(HWND control, SIZE& size) {
    RECT area;
    GetClientRect(control, &area);
    size = {area.right, area.bottom};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> copy(pixels, pixels + size.cx * size.cy);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    for (std::uint32_t& pixel : copy) {
        pixel &= 0xFFFFFF;
    }
    return copy;
}

struct Ink {
    LONG left, top, right, bottom;  // inclusive, in the parent's client coordinates
    double middle() const { return (top + bottom) / 2.0; }
};

// The pixels a control's text adds to it: the control painted with its text and without.
std::optional<Ink> textInk(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    SIZE size{};
    const std::vector<std::uint32_t> with = clientPixels(control, size);
    SetWindowTextW(control, L"");
    const std::vector<std::uint32_t> without = clientPixels(control, size);
    SetWindowTextW(control, text.c_str());
    POINT origin{0, 0};
    MapWindowPoints(control, GetParent(control), &origin, 1);
    std::optional<Ink> ink;
    for (LONG y = 0; y < size.cy; ++y) {
        for (LONG x = 0; x < size.cx; ++x) {
            if (with[y * size.cx + x] == without[y * size.cx + x]) {
                continue;
            }
            const LONG px = origin.x + x, py = origin.y + y;
            if (!ink) {
                ink = Ink{px, py, px, py};
            }
            ink = Ink{std::min(ink->left, px), std::min(ink->top, py), std::max(ink->right, px),
                      std::max(ink->bottom, py)};
        }
    }
    return ink;
}

TEST_F(Win32WindowTest, CaptionsBesideTheirBoxesStandOnTheBoxTextsLineAndClearOfTheBoxAtEveryDpi) {
    const struct {
        const char* caption;
        const char* box;
        const wchar_t* shown;  // what the run writes there
    } lines[] = {{"Label10", "TextStatus", L"Fertig"},
                 {"Label8", "TextStartzeit", L"20:54:41"},
                 {"Label9", "TextEndzeit", L"20:55:02"}};
    for (const UINT dpi : kDpis) {
        changeDpi(window.handle(), dpi);
        ASSERT_EQ(window.dpi(), dpi);
        for (const auto& line : lines) {
            HWND box = control(line.box);
            SetWindowTextW(box, line.shown);
            const std::optional<Ink> captionInk = textInk(control(line.caption));
            const std::optional<Ink> boxInk = textInk(box);
            ASSERT_TRUE(captionInk && boxInk) << line.caption << ": no text drawn at " << dpi;
            RECT boxPlace;
            GetWindowRect(box, &boxPlace);
            MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&boxPlace), 2);
            // At least a pixel of the window's background, as the design's pixels go, between
            // the caption and the box's frame.
            EXPECT_GE(boxPlace.left - captionInk->right - 1, static_cast<LONG>((dpi + 95) / 96))
                << line.caption << " ends at " << captionInk->right << ", its box begins at "
                << boxPlace.left << " (" << dpi << " dpi)";
            EXPECT_NEAR(captionInk->middle(), boxInk->middle(), 1.5)
                << line.caption << " beside " << line.box << " (" << dpi << " dpi)";
        }
    }
}

// The colours of an icon, 0xAARRGGBB, row by row.
std::vector<std::uint32_t> iconPixels(HICON icon, SIZE& size) {
    ICONINFO info{};
    GetIconInfo(icon, &info);
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    size = {colour.bmWidth, colour.bmHeight};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = size.cx;
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.cx * size.cy));
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, info.hbmColor, 0, size.cy, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return pixels;
}

std::size_t coloursOf(HWND button) {
    auto* icon = reinterpret_cast<HICON>(SendMessageW(button, BM_GETIMAGE, IMAGE_ICON, 0));
    if (icon == nullptr) {
        return 0;
    }
    SIZE size{};
    std::vector<std::uint32_t> pixels = iconPixels(icon, size);
    std::ranges::sort(pixels);
    return static_cast<std::size_t>(
        std::ranges::distance(pixels.begin(), std::ranges::unique(pixels).begin()));
}

// A picture enlarged to twice its size, by its pixels or by GDI's lines drawn twice as wide,
// has steps along its edges and no colour that the design does not have. One drawn for the
// display smooths its edges, in shades between the colours on either side.
TEST_F(Win32WindowTest, PictureButtonsAtTwiceTheDpiAreDrawnForIt) {
    ASSERT_EQ(window.dpi(), 96U);
    const char* const buttons[] = {"Commandopen1", "CommandEdit1"};
    std::vector<std::size_t> designColours;
    for (const char* name : buttons) {
        designColours.push_back(coloursOf(control(name)));
    }
    changeDpi(window.handle(), 192);
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const std::size_t colours = coloursOf(control(buttons[i]));
        EXPECT_GT(colours, 2 * designColours[i])
            << buttons[i] << ": " << colours << " colours at 192 dpi, " << designColours[i]
            << " at 96 dpi";
    }
}

}  // namespace
}  // namespace trelvo
