#pragma once

class QEvent;
class QObject;

namespace trelvo {

// The pointer input that may reach a title bar of the program's own (own_title_bar.h) while a
// run keeps every other input from the windows: a window system's title bar moves and
// minimizes a window during a long run, and so does the program's own. Its close button asks
// as a window system's does, and the window drops the request while the run works.
//
// A click reaches Qt's window first, which hands it to the control under the pointer; it is
// let through there only when it falls on a title bar, so that no other control takes the
// focus or a click meanwhile. Once a press went to the bar, the pointer's moves and the
// release follow it there, as they follow any press.
class TitleBarInput {
  public:
    bool mayPass(QObject* receiver, const QEvent& event);

  private:
    bool pressedOnBar_ = false;
};

}  // namespace trelvo
