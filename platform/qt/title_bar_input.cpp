/*
 * Judges input in two ways: a widget passes by its ancestry alone, a native window by the event's
 * type, its position and whether the latest press fell on the bar.
 */
#include "platform/qt/title_bar_input.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/qt/own_title_bar.h"

namespace trelvo {
namespace {

bool withinTitleBar(const QWidget* widget) {
    for (const QWidget* part = widget; part != nullptr; part = part->parentWidget()) {
        if (qobject_cast<const OwnTitleBar*>(part) != nullptr) {
            return true;
        }
        // A dialog is a window of its own, so the walk ends there and does not go on into its
        // parent's widgets.
        if (part->isWindow()) {
            return false;
        }
    }
    return false;
}

// The title bar of the window that Qt shows in `shown`, if it has one of the program's own.
const OwnTitleBar* titleBarOf(const QWindow& shown) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == &shown) {
            return window->findChild<const OwnTitleBar*>(QString(), Qt::FindDirectChildrenOnly);
        }
    }
    return nullptr;
}

}  // namespace

bool TitleBarInput::mayPass(QObject* receiver, const QEvent& event) {
    if (receiver->isWidgetType()) {
        // The event's type plays no part here, and pressedOnBar_ stays as it is.
        return withinTitleBar(static_cast<const QWidget*>(receiver));
    }
    auto* shown = qobject_cast<QWindow*>(receiver);
    const OwnTitleBar* bar = shown != nullptr ? titleBarOf(*shown) : nullptr;
    if (bar == nullptr) {
        return false;
    }
    // A frameless window's coordinates are those of its widget, the bar's parent.
    const auto onBar = [&] {
        // The cast holds only for mouse events, so onBar() is called from the mouse cases alone.
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return bar->geometry().contains(mouse.position().toPoint());
    };
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressedOnBar_ = onBar();
            return pressedOnBar_;
        case QEvent::MouseButtonRelease: {
            // Read before the flag is cleared: with a bar 24 high, a press at y 10 lets the
            // release at y 200 pass, while a later move there is refused.
            const bool passes = pressedOnBar_ || onBar();
            pressedOnBar_ = false;
            return passes;
        }
        case QEvent::MouseMove:
            return pressedOnBar_ || onBar();
        default:
            return false;
    }
}

}  // namespace trelvo
