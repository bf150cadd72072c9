#include "platform/qt/window_key_events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace trelvo {
namespace {

// Whatever would let the user act on the window: keys, the pointer, touch, a drop, a
// shortcut, a typed character of an input method, a tool-tip coming up.
bool isUserInput(const QEvent& event) {
    if (event.isInputEvent()) {
        return true;
    }
    switch (event.type()) {
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
            return true;
        default:
            return false;
    }
}

// A timer of a control or of the window (the Execute button's timer among them), not one of
// the toolkit's own objects that speak to the window system.
bool belongsToAWindow(const QObject* receiver) {
    for (const QObject* object = receiver; object != nullptr; object = object->parent()) {
        if (object->isWidgetType()) {
            return true;
        }
    }
    return false;
}

bool isEscapePress(const QEvent& event) {
    return event.type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

}  // namespace

WindowKeyEvents::WindowKeyEvents(Now now) : throttle_(std::move(now)) {}

bool WindowKeyEvents::escapePressed() {
    if (throttle_.due()) {
        lookAtEvents();
    }
    return std::exchange(pressed_, false);
}

// A press made before the run (the Escape that closed a file dialog) was delivered then; one
// that still waits in the queue came after the click that started the run.
void WindowKeyEvents::forgetEarlierPresses() {
    pressed_ = false;
}

// The filter is in place only while the events are looked at, so that the run's own boxes
// (the abort question) take their keys and clicks as every box does.
void WindowKeyEvents::lookAtEvents() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    application->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    application->removeEventFilter(this);
}

bool WindowKeyEvents::eventFilter(QObject* receiver, QEvent* event) {
    if (isEscapePress(*event)) {
        pressed_ = true;
        return true;
    }
    if (isUserInput(*event)) {
        return !titleBars_.mayPass(receiver, *event);
    }
    return event->type() == QEvent::Timer && belongsToAWindow(receiver);
}

}  // namespace trelvo
