#pragma once

#include <QObject>

#include "platform/interfaces/key_state.h"
#include "platform/qt/title_bar_input.h"
#include "platform/shared/poll_throttle.h"

namespace trelvo {

// The Escape key as the program's own windows receive it, for window systems whose keyboard
// cannot be asked from outside the program's event queue (Wayland above all: a client sees
// only the keys of its own surfaces, and only as events). Each look lets Qt read and dispatch
// what the window system sent, and keeps every input event from the controls meanwhile: the run
// keeps the thread, and a click or a key that reached the window then would start a second run
// or change a field under it. What is not input (painting, the window system's own traffic, a
// close request) goes on as usual; the timers of the program's own controls wait, since the
// window's commands wait until the run is over. A title bar of the program's own takes the
// pointer as a window system's does (title_bar_input.h).
class WindowKeyEvents : public QObject, public KeyState {
    Q_OBJECT

  public:
    using Now = PollThrottle::Now;

    explicit WindowKeyEvents(Now now = PollThrottle::Clock::now);

    // Looks at the window system's events at most every PollThrottle::kInterval.
    bool escapePressed() override;
    void forgetEarlierPresses() override;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    void lookAtEvents();

    PollThrottle throttle_;
    TitleBarInput titleBars_;
    bool pressed_ = false;
};

}  // namespace trelvo
