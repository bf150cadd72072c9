#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/interfaces/key_state.h"
#include "platform/shared/poll_throttle.h"
#include "platform/x11/xcb_library.h"

namespace trelvo {

// The Escape key of an X11 display, read from the server's keymap over a connection of its
// own. It thus needs no Qt event to be dispatched and no window to be shown or focused: the
// keymap is the whole keyboard's, as the run expects while it keeps the thread busy.
class X11KeyState : public KeyState {
  public:
    using Clock = PollThrottle::Clock;
    using Now = PollThrottle::Now;

    static constexpr std::chrono::milliseconds kPollInterval = PollThrottle::kInterval;

    // Connects to `display` ("" or ":1"; nullptr means $DISPLAY). Gives nothing when libxcb
    // cannot be loaded, no X server answers there or its keyboard has no Escape key. `now` tells
    // the time that spaces the looks at the keymap.
    static std::unique_ptr<X11KeyState> connect(const char* display = nullptr,
                                                Now now = Clock::now);

    ~X11KeyState() override;
    X11KeyState(const X11KeyState&) = delete;
    X11KeyState& operator=(const X11KeyState&) = delete;

    // Looks at the keymap at most every kPollInterval and answers false in between, so that
    // a key held down is reported once per look.
    bool escapePressed() override;

  private:
    X11KeyState(XcbLibrary xcb, xcb_connection_t* connection,
                std::vector<std::uint8_t> escapeKeycodes, Now now);

    bool escapeDown();

    XcbLibrary xcb_;
    xcb_connection_t* connection_;
    std::vector<std::uint8_t> escapeKeycodes_;
    PollThrottle throttle_;
};

}  // namespace trelvo
