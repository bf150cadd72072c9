#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>

#include "core/session_values.h"
#include "platform/posix/file_system/posix_file_system.h"
#include "tests/support/scripted_services.h"
#include "tests/support/temp_folder.h"
#include "ui/qt/main_window.h"

namespace trelvo::testing {

// A window on scripted services, with its program folder in a fresh temporary folder and real
// files.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest() { services.program.folder = folder.path().string(); }

    template <typename Control = QWidget>
    Control* control(const char* name) {
        auto* found = window.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }

    // Shows the window and lets the platform expose and activate it.
    void show() {
        window.show();
        QApplication::processEvents();
    }

    TempFolder folder;
    PosixFileSystem files;
    ScriptedServices services;
    SessionValues session;
    Platform platform = services.with(files);
    MainWindow window{session, platform};
};

// A mouse event as the user's mouse would deliver it to `target`: what the target ignores goes
// on to its parents.
inline void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void click(QWidget* target, QPoint at) {
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

inline void click(QWidget* target) {
    click(target, target->rect().center());
}

// Press, release, double-click, release: the order in which a double-click arrives.
inline void doubleClick(QWidget* target, QPoint at) {
    click(target, at);
    sendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

}  // namespace trelvo::testing
