// The window as a display at 100 %, 125 %, 150 % or 200 % shows it: CTest runs these tests once
// per scale (QT_SCALE_FACTOR), and each looks at the pixels the window really draws there.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtGlobal>
#include <QtMath>
#include <algorithm>
#include <optional>
#include <string>

#include "tests/ui/window_fixture.h"

namespace trelvo {
namespace {

using testing::WindowTest;

// Rows and columns of device pixels, inclusive.
struct Ink {
    int left, top, right, bottom;
    double middle() const { return (top + bottom) / 2.0; }
};

// The pixels in which two pictures of the same control differ: what a text adds to it.
std::optional<Ink> inkBetween(const QImage& with, const QImage& without) {
    std::optional<Ink> ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) {
                continue;
            }
            if (!ink) {
                ink = Ink{x, y, x, y};
            }
            ink->left = std::min(ink->left, x);
            ink->right = std::max(ink->right, x);
            ink->top = std::min(ink->top, y);
            ink->bottom = std::max(ink->bottom, y);
        }
    }
    return ink;
}

// The text's pixels in the window's device pixels: the control drawn with and without it.
template <typename Control>
std::optional<Ink> textInk(Control* control, double ratio) {
    const QString text = control->text();
    const QImage with = control->grab().toImage();
    control->setText(QString());
    const QImage without = control->grab().toImage();
    control->setText(text);
    std::optional<Ink> ink = inkBetween(with, without);
    if (ink) {
        const int left = qRound(control->x() * ratio), top = qRound(control->y() * ratio);
        *ink = {ink->left + left, ink->top + top, ink->right + left, ink->bottom + top};
    }
    return ink;
}

double expectedScale() {
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    return scale.isEmpty() ? 1.0 : scale.toDouble();
}

TEST_F(WindowTest, RunsAtTheScaleItIsTestedFor) {
    show();
    EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), expectedScale());
}

TEST_F(WindowTest, CaptionsBesideTheirBoxesStandOnTheBoxTextsLineAndClearOfTheBox) {
    show();
    const double ratio = window.devicePixelRatioF();
    const struct {
        const char* caption;
        const char* box;
        const char* shown;  // what the run writes there
    } lines[] = {{"Label10", "TextStatus", "Fertig"},
                 {"Label8", "TextStartzeit", "20:54:41"},
                 {"Label9", "TextEndzeit", "20:55:02"}};
    for (const auto& line : lines) {
        auto* caption = control<QLabel>(line.caption);
        auto* box = control<QLineEdit>(line.box);
        ASSERT_TRUE(caption != nullptr && box != nullptr);
        box->setText(line.shown);
        box->setCursorPosition(0);
        const std::optional<Ink> captionInk = textInk(caption, ratio);
        const std::optional<Ink> boxInk = textInk(box, ratio);
        ASSERT_TRUE(captionInk && boxInk) << line.caption << ": no text drawn";
        const int boxLeft = qRound(box->x() * ratio);
        // At least a pixel of the window's background, as the design's pixels go, between the
        // caption and the box's frame.
        EXPECT_GE(boxLeft - captionInk->right - 1, qCeil(ratio))
            << line.caption << " ends at " << captionInk->right << ", its box begins at " << boxLeft
            << " (scale " << ratio << ")";
        EXPECT_NEAR(captionInk->middle(), boxInk->middle(), 1.5)
            << line.caption << " beside " << line.box << " (scale " << ratio << ")";
    }
}

// A picture enlarged pixel by pixel to twice its size is made of 2 x 2 squares of one colour;
// one drawn for the display has edges that run through them.
TEST_F(WindowTest, PictureButtonsAtTwiceTheSizeAreDrawnForItNotEnlarged) {
    show();
    const double ratio = window.devicePixelRatioF();
    if (ratio < 2) {
        GTEST_SKIP() << "a display of 200 % or more shows whether a picture was enlarged";
    }
    for (const char* name : {"Commandopen1", "CommandEdit1"}) {
        auto* button = control<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        const QImage picture = button->icon()
                                   .pixmap(button->iconSize(), ratio)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), button->iconSize() * ratio) << name;
        int drawn = 0, split = 0;
        for (int y = 0; y + 1 < picture.height(); y += 2) {
            for (int x = 0; x + 1 < picture.width(); x += 2) {
                const QRgb square[] = {picture.pixel(x, y), picture.pixel(x + 1, y),
                                       picture.pixel(x, y + 1), picture.pixel(x + 1, y + 1)};
                drawn += std::ranges::any_of(square, [](QRgb p) { return qAlpha(p) > 0; });
                split += std::ranges::any_of(square, [&](QRgb p) { return p != square[0]; });
            }
        }
        // Straight lines along the pixels stay whole at twice the size; the slanted edges, the
        // pencil and its tip are what an enlargement turns into steps.
        EXPECT_GT(split, drawn / 8)
            << name << ": " << split << " of the " << drawn << " squares drawn on hold an edge";
    }
}

}  // namespace
}  // namespace trelvo
