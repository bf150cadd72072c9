#include "platform/qt/window_key_events.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include "platform/qt/own_title_bar.h"

namespace trelvo {
namespace {

using namespace std::chrono_literals;

// A window with a button, a field and a timer of its own, whose events the run's key poll
// reads while the run keeps the thread: the events wait in the queue as a window system's do.
class WindowKeyEventsTest : public ::testing::Test {
  protected:
    WindowKeyEventsTest() {
        button = new QPushButton("Ausführen", &window);
        field = new QLineEdit(&window);
        timer = new QTimer(&window);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(timer, &QTimer::timeout, [this] { ++ticks; });
        window.show();
        QApplication::processEvents();
        keys.forgetEarlierPresses();
    }
    ~WindowKeyEventsTest() override { QApplication::removePostedEvents(nullptr); }

    static void postKey(QWidget* to, int key, const QString& text = {}) {
        QApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    void postClick() {
        const QPointF centre = QRectF(button->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QApplication::postEvent(
                button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                        Qt::LeftButton, Qt::NoModifier));
        }
    }
    // Ten milliseconds further on, so that the next poll looks at the queue again.
    void later() { now += 10ms; }

    QWidget window;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    QTimer* timer = nullptr;
    int clicks = 0;
    int ticks = 0;
    PollThrottle::Clock::time_point now{};
    WindowKeyEvents keys{[this] { return now; }};
};

TEST_F(WindowKeyEventsTest, EscapeInTheWindowOrInAFieldIsSeenOncePerPress) {
    EXPECT_FALSE(keys.escapePressed()) << "nothing pressed";
    postKey(field, Qt::Key_Escape);
    later();
    EXPECT_TRUE(keys.escapePressed()) << "in a field";
    EXPECT_FALSE(keys.escapePressed()) << "one press, one answer";
    postKey(&window, Qt::Key_Escape);
    later();
    EXPECT_TRUE(keys.escapePressed()) << "in the window";
}

TEST_F(WindowKeyEventsTest, NoOtherInputReachesTheWindowWhileTheRunPolls) {
    field->setFocus();
    postClick();
    postKey(field, Qt::Key_X, "x");
    postKey(button, Qt::Key_Space, " ");
    timer->start(0);
    later();
    EXPECT_FALSE(keys.escapePressed());
    EXPECT_EQ(clicks, 0) << "a click would start a second run";
    EXPECT_EQ(field->text(), "") << "a key would change a field";
    EXPECT_EQ(ticks, 0) << "the window's timer waits until the run is over";
    timer->stop();
}

TEST_F(WindowKeyEventsTest, TheQueueIsReadAtMostEveryTenMillisecondsAndOnlyDuringThePoll) {
    EXPECT_FALSE(keys.escapePressed());
    postKey(field, Qt::Key_Escape);
    now += 9ms;
    EXPECT_FALSE(keys.escapePressed()) << "too soon for another look";
    now += 1ms;
    EXPECT_TRUE(keys.escapePressed());
    // Between polls (a box of the run, the window after the run) input goes where it belongs.
    postClick();
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

// A click that reaches Qt's window while the run polls: the window hands it to what lies under
// the pointer, a control or the program's own title bar.
void postClickToWindow(QWidget& window, const QPoint& at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QApplication::postEvent(window.windowHandle(),
                                new QMouseEvent(type, at, window.mapToGlobal(at), Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
    }
}

// A title bar of the program's own minimizes the window during a run, as the window system's
// does, while a click on a control of the same window still reaches nothing.
TEST_F(WindowKeyEventsTest, TheProgramsOwnTitleBarTakesThePointerWhileTheRunPolls) {
    QWidget framed;
    framed.setFixedSize(200, 80);
    auto* execute = new QPushButton("Ausführen", &framed);
    execute->setGeometry(20, 40, 120, 25);
    int executeClicks = 0;
    QObject::connect(execute, &QPushButton::clicked, [&] { ++executeClicks; });
    const OwnTitleBar* bar = OwnTitleBar::attachTo(framed);
    framed.show();
    QApplication::processEvents();

    postClickToWindow(framed, execute->geometry().center());
    later();
    EXPECT_FALSE(keys.escapePressed());
    EXPECT_EQ(executeClicks, 0) << "a click would start a second run";
    EXPECT_FALSE(framed.isMinimized());

    postClickToWindow(framed, bar->minimizeButton()->geometry().center());
    later();
    EXPECT_FALSE(keys.escapePressed());
    EXPECT_TRUE(framed.isMinimized());
    EXPECT_EQ(executeClicks, 0);
}

}  // namespace
}  // namespace trelvo
