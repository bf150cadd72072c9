#include "ui/win32/win32_pictures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/layout/control_table.h"
#include "ui/win32/win32_layout.h"

namespace trelvo {
namespace {

constexpr COLORREF kOutline = RGB(40, 40, 40);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kTextLine = RGB(150, 150, 150);
constexpr COLORREF kFold = RGB(220, 220, 220);
// The background before drawing: a colour no picture uses, which becomes transparent.
constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

// How many pixels of the drawing make one pixel of the picture, on each side, where the picture
// is larger than its design: GDI draws no smooth edges, so the picture is drawn this much finer
// and each of its pixels takes the average of its block. At 96 dpi the design's own pixels are
// drawn as they are.
constexpr int kFinerAtOtherDpi = 4;

// A picture being drawn in the coordinates of its 96-dpi design, scaled to the display's DPI by
// the device context's world transform; done, it becomes an icon whose untouched background is
// transparent. A coordinate names the middle of a design pixel, as a one-pixel pen draws it, so
// that a larger picture keeps its lines where the design has them.
class Canvas {
  public:
    Canvas(int width, int height, UINT dpi)
        : width_(scaledPixels(width, dpi)),
          height_(scaledPixels(height, dpi)),
          finer_(dpi == USER_DEFAULT_SCREEN_DPI ? 1 : kFinerAtOtherDpi),
          drawing_(createBitmap(width_ * finer_, height_ * finer_, &drawn_)),
          dc_(CreateCompatibleDC(nullptr)) {
        previous_ = SelectObject(dc_, drawing_);
        HBRUSH key = CreateSolidBrush(kTransparentKey);
        const RECT all{0, 0, width_ * finer_, height_ * finer_};
        FillRect(dc_, &all, key);
        DeleteObject(key);
        SetGraphicsMode(dc_, GM_ADVANCED);
        const float scale = static_cast<float>(dpi * finer_) / USER_DEFAULT_SCREEN_DPI;
        const float middle = finer_ == 1 ? 0.0f : scale / 2;
        const XFORM scaling{scale, 0, 0, scale, middle, middle};
        SetWorldTransform(dc_, &scaling);
    }
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(drawing_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void polygon(const std::vector<POINT>& corners, COLORREF fill, COLORREF outline) {
        HPEN pen = CreatePen(PS_SOLID, 1, outline);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(dc_, pen);
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        Polygon(dc_, corners.data(), static_cast<int>(corners.size()));
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }

    void filled(const std::vector<POINT>& corners, COLORREF fill) { polygon(corners, fill, fill); }

    void line(POINT from, POINT to, COLORREF colour, int width = 1) {
        HPEN pen = CreatePen(PS_SOLID, width, colour);
        HGDIOBJ old = SelectObject(dc_, pen);
        MoveToEx(dc_, from.x, from.y, nullptr);
        LineTo(dc_, to.x, to.y);
        SelectObject(dc_, old);
        DeleteObject(pen);
    }

    // Each pixel of the icon covers a block of the drawing: as opaque as the share of the block
    // that was drawn on, in the average colour of what was drawn. Where nothing was, the icon
    // is transparent.
    HICON toIcon() {
        GdiFlush();
        std::uint32_t* pixels = nullptr;
        HBITMAP colour = createBitmap(width_, height_, &pixels);
        // The mask: one bit a pixel, rows padded to 16 bits, set where the picture is clear.
        const int maskStride = ((width_ + 15) / 16) * 2;
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride) * height_, 0);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t pixel = averageOfBlock(x, y);
                pixels[y * width_ + x] = pixel;
                if ((pixel >> 24) == 0) {
                    mask[y * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
        }
        HBITMAP maskBitmap = CreateBitmap(width_, height_, 1, 1, mask.data());
        ICONINFO icon{};
        icon.fIcon = TRUE;
        icon.hbmColor = colour;
        icon.hbmMask = maskBitmap;
        HICON made = CreateIconIndirect(&icon);
        DeleteObject(maskBitmap);
        DeleteObject(colour);
        return made;
    }

  private:
    static HBITMAP createBitmap(int width, int height, std::uint32_t** pixels) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        *pixels = static_cast<std::uint32_t*>(bits);
        return bitmap;
    }

    // The icon's pixel at `x`, `y` as 0xAARRGGBB, not premultiplied, as icons hold their colours.
    std::uint32_t averageOfBlock(int x, int y) const {
        const std::uint32_t key = (GetRValue(kTransparentKey) << 16) |
                                  (GetGValue(kTransparentKey) << 8) | GetBValue(kTransparentKey);
        const int stride = width_ * finer_;
        unsigned red = 0, green = 0, blue = 0, covered = 0;
        for (int row = y * finer_; row < (y + 1) * finer_; ++row) {
            for (int column = x * finer_; column < (x + 1) * finer_; ++column) {
                const std::uint32_t pixel = drawn_[row * stride + column] & 0xFFFFFF;
                if (pixel == key) {
                    continue;
                }
                red += (pixel >> 16) & 0xFF;
                green += (pixel >> 8) & 0xFF;
                blue += pixel & 0xFF;
                ++covered;
            }
        }
        if (covered == 0) {
            return 0;
        }
        const unsigned alpha = (covered * 255 + finer_ * finer_ / 2) / (finer_ * finer_);
        return (alpha << 24) | ((red / covered) << 16) | ((green / covered) << 8) |
               (blue / covered);
    }

    int width_;
    int height_;
    int finer_;
    std::uint32_t* drawn_ = nullptr;
    HBITMAP drawing_;
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

// A sheet with a folded top right corner and grey lines of text.
void drawPage(Canvas& canvas, RECT sheet, int fold, int lines) {
    canvas.polygon({{sheet.left, sheet.top},
                    {sheet.right - fold, sheet.top},
                    {sheet.right, sheet.top + fold},
                    {sheet.right, sheet.bottom},
                    {sheet.left, sheet.bottom}},
                   kPaper, kOutline);
    canvas.polygon({{sheet.right - fold, sheet.top},
                    {sheet.right - fold, sheet.top + fold},
                    {sheet.right, sheet.top + fold}},
                   kFold, kOutline);
    const int step = (sheet.bottom - sheet.top - fold) / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const int y = sheet.top + fold + i * step - step / 2;
        canvas.line({sheet.left + 3, y}, {sheet.right - 2, y}, kTextLine);
    }
}

// A horizontal arrow from `fromX` to its tip at `toX`.
void drawArrow(Canvas& canvas, int fromX, int toX, int y, COLORREF colour) {
    const int direction = toX > fromX ? 1 : -1;
    const int head = 5;
    canvas.line({fromX, y}, {toX - direction * head, y}, colour, 2);
    canvas.filled(
        {{toX, y}, {toX - direction * head, y - head}, {toX - direction * head, y + head}}, colour);
}

// A point of a shape drawn around `centre` and turned by `degrees` (counter-clockwise on the
// screen).
POINT turned(double x, double y, POINT centre, double degrees) {
    const double radians = degrees * 3.14159265358979 / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    return {centre.x + static_cast<LONG>(std::lround(x * c + y * s)),
            centre.y + static_cast<LONG>(std::lround(-x * s + y * c))};
}

}  // namespace

HICON createWindowIconPicture(UINT dpi) {
    Canvas canvas(kWindowIconSize, kWindowIconSize, dpi);
    drawPage(canvas, {3, 1, 25, 30}, 7, 6);
    // A word in the text, and the arrows that replace it.
    canvas.filled({{6, 12}, {18, 12}, {18, 16}, {6, 16}}, RGB(255, 230, 80));
    drawArrow(canvas, 13, 31, 21, RGB(0, 0, 200));
    drawArrow(canvas, 31, 13, 27, RGB(200, 0, 0));
    return canvas.toIcon();
}

HICON createOpenFolderPicture(UINT dpi) {
    Canvas canvas(kOpenFolderWidth, kOpenFolderHeight, dpi);
    // The back of the folder with its tab, and the opened front flap tilted forward.
    canvas.polygon({{0, 1}, {5, 1}, {6, 2}, {12, 2}, {12, 12}, {0, 12}}, RGB(200, 160, 40),
                   kOutline);
    canvas.polygon({{3, 5}, {15, 5}, {12, 12}, {0, 12}}, RGB(250, 215, 90), kOutline);
    return canvas.toIcon();
}

HICON createEditPicture(UINT dpi) {
    Canvas canvas(kEditPictureSize, kEditPictureSize, dpi);
    drawPage(canvas, {1, 0, 13, 16}, 4, 4);
    // The pencil lies from the top right to its tip at the bottom left.
    const POINT centre{10, 9};
    const double angle = 45;
    const auto shape = [&](std::initializer_list<std::pair<double, double>> corners) {
        std::vector<POINT> points;
        for (const auto& [x, y] : corners) {
            points.push_back(turned(x, y, centre, angle));
        }
        return points;
    };
    canvas.polygon(shape({{-4, -2}, {6, -2}, {6, 2}, {-4, 2}}), RGB(250, 200, 40), kOutline);
    canvas.polygon(shape({{6, -2}, {8.5, -2}, {8.5, 2}, {6, 2}}), RGB(230, 120, 140), kOutline);
    canvas.polygon(shape({{-4, -2}, {-4, 2}, {-8, 0}}), RGB(240, 220, 180), kOutline);
    canvas.filled(shape({{-6.5, -0.7}, {-6.5, 0.7}, {-8, 0}}), kOutline);
    return canvas.toIcon();
}

}  // namespace trelvo
