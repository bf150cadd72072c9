#pragma once

#include <chrono>
#include <functional>

#include "platform/interfaces/key_state.h"
#include "platform/shared/poll_throttle.h"

namespace trelvo {

// The Escape key from the keyboard's own state (GetAsyncKeyState), whichever window has the
// focus and whether or not the program dispatches messages: a run keeps its thread busy.
class WindowsKeyState : public KeyState {
  public:
    using Now = PollThrottle::Now;
    // What GetAsyncKeyState tells of one key: the high bit while it is down, the low bit when
    // it was pressed since the last question.
    using AsyncKeyState = std::function<short(int virtualKey)>;

    static constexpr std::chrono::milliseconds kPollInterval = PollThrottle::kInterval;

    WindowsKeyState();
    // A test's clock and keyboard.
    WindowsKeyState(Now now, AsyncKeyState keyState);

    // Asks the system at most every kPollInterval and answers false in between.
    bool escapePressed() override;
    // The "pressed since the last question" of a press before the run is asked for and dropped.
    void forgetEarlierPresses() override;

  private:
    PollThrottle throttle_;
    AsyncKeyState keyState_;
};

// True when the state that GetAsyncKeyState gave says the key is down or was pressed since.
bool downOrPressedSince(short asyncKeyState);

}  // namespace trelvo
