/*
 * Attaches a title bar to hand-placed and plain windows and checks what this does to their
 * geometry, focus, minimizing and closing. Attaching comes before showing, and the tests that
 * depend on delivered events show the window and run the event loop once before they look.
 * Expected positions are computed from the bar's own height. The window, not the bar, decides
 * whether a click on the close button ends in closing.
 */
#include "platform/qt/own_title_bar.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace trelvo {
namespace {

// A fixed-size window whose controls are placed by hand, as the main window's are, and which
// keeps itself open while it is busy, as the main window does during a run.
class HandPlacedWindow : public QWidget {
  public:
    HandPlacedWindow() {
        // The hints for the frame's buttons give the frameless check below its weight, since
        // attachTo has to end with a frameless window although these were set before.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        setFixedSize(354, 193);
        field = new QLineEdit(this);
        field->setGeometry(8, 16, 297, 19);
        button = new QPushButton("Ausführen", this);
        button->setGeometry(112, 160, 153, 25);
        field->setFocus();
    }
    bool busy = false;
    int closeRequests = 0;
    QLineEdit* field = nullptr;
    QPushButton* button = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override {
        // Counted before the decision, so a refused request counts as well. An event that is not
        // accepted leaves the widget open.
        ++closeRequests;
        event->setAccepted(!busy);
    }
};

TEST(OwnTitleBar, StandsAboveTheControlsAndGrowsTheWindowByItsHeight) {
    HandPlacedWindow window;
    const OwnTitleBar* bar = OwnTitleBar::attachTo(window);
    // Heights above 24 are allowed, so the expectations use the real one. At 24 the window would
    // grow from 193 to 217 and the field would move from y 16 to y 40, with x and widths kept.
    const int height = bar->height();
    EXPECT_GE(height, 24);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint))
        << "Qt drops a frameless hint beside hints for the frame's buttons";
    EXPECT_EQ(window.minimumSize(), QSize(354, 193 + height)) << "still one size only";
    EXPECT_EQ(window.maximumSize(), window.minimumSize());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 354, height));
    EXPECT_EQ(window.field->geometry(), QRect(8, 16 + height, 297, 19));
    EXPECT_EQ(window.button->geometry(), QRect(112, 160 + height, 153, 25));
    // Minimize and close, no maximize; none takes the keyboard from the window's controls.
    const QList<QAbstractButton*> buttons = bar->findChildren<QAbstractButton*>();
    // Stops the test before at(0) and at(1) could reach past a shorter list.
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(0)->accessibleName(), "Minimieren");
    EXPECT_EQ(buttons.at(1)->accessibleName(), "Schließen");
    for (const QAbstractButton* button : buttons) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
}

TEST(OwnTitleBar, FollowsTheWidthOfAWindowThatChangesIt) {
    QWidget window;
    window.resize(200, 80);
    const OwnTitleBar* bar = OwnTitleBar::attachTo(window);
    window.resize(300, 120);
    // Qt holds back the resize event of a hidden widget until it is shown, so the bar's geometry
    // is read only after this. QRect::right() is x + width - 1, hence 299 in a window 300 wide.
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, bar->height()));
    EXPECT_EQ(bar->closeButton()->geometry().right(), 299);
    EXPECT_LT(bar->minimizeButton()->geometry().right(), bar->closeButton()->x());
}

TEST(OwnTitleBar, MinimizesAndAsksTheWindowToClose) {
    HandPlacedWindow window;
    OwnTitleBar* bar = OwnTitleBar::attachTo(window);
    window.show();
    QApplication::processEvents();

    bar->minimizeButton()->click();
    EXPECT_TRUE(window.isMinimized());
    window.showNormal();

    window.busy = true;
    bar->closeButton()->click();
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_TRUE(window.isVisible()) << "a window that refuses stays open";
    window.busy = false;
    bar->closeButton()->click();
    EXPECT_EQ(window.closeRequests, 2);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace trelvo
