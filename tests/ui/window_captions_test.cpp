// Every caption fits the box the window's layout gives its control, in the font the control
// really draws with: the stand-in faces are wider than the one the window was designed for.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "tests/ui/window_fixture.h"
#include "ui/layout/control_table.h"

namespace trelvo {
namespace {

using testing::WindowTest;

// The room a control's frame and decorations take beside its caption.
int chromeOf(const QWidget& control) {
    if (const auto* check = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(check);
        return check->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, check) +
               check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, check);
    }
    if (qobject_cast<const QPushButton*>(&control) != nullptr) {
        return control.style()->pixelMetric(QStyle::PM_ButtonMargin) +
               2 * control.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    return 0;
}

QString captionOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    return {};
}

// A caption may fill its box, but must end a pixel before the next control on its line.
int roomOf(const QWidget& control) {
    int room = control.width();
    for (const QObject* object : control.parentWidget()->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (other == nullptr || other == &control || other->x() <= control.x()) {
            continue;
        }
        const int overlap = std::min(control.y() + control.height(), other->y() + other->height()) -
                            std::max(control.y(), other->y());
        const bool sameLine = 2 * overlap >= std::min(control.height(), other->height());
        if (sameLine) {
            room = std::min(room, other->x() - control.x());
        }
    }
    return room - 1;
}

TEST_F(WindowTest, EveryCaptionFitsItsBox) {
    int captions = 0;
    for (const ControlSpec& spec : windowControls()) {
        const QWidget* shown = control(spec.name);
        const QString caption = captionOf(*shown);
        if (caption.isEmpty()) {
            continue;
        }
        ++captions;
        const QFontMetrics metrics(shown->font());
        const int needed = metrics.horizontalAdvance(caption) + chromeOf(*shown);
        EXPECT_LE(needed, roomOf(*shown))
            << spec.name << " \"" << caption.toStdString() << "\" in "
            << shown->font().family().toStdString() << " " << shown->font().pointSizeF();
        EXPECT_LE(metrics.height(), shown->height()) << spec.name;
    }
    EXPECT_GT(captions, 10) << "the captions were found";
}

}  // namespace
}  // namespace trelvo
