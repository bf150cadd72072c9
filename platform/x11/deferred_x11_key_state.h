#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/interfaces/key_state.h"
#include "platform/shared/poll_throttle.h"

namespace trelvo {

// The display's Escape key for a command-line run, connected only once the run has lasted one
// poll interval: a small run ends before and so never loads libxcb nor speaks to the X server,
// which would cost it more than the run itself. Nobody presses Escape within 10 ms anyway.
class DeferredX11KeyState : public KeyState {
  public:
    using Clock = PollThrottle::Clock;
    using Now = PollThrottle::Now;
    // Makes the connection (X11KeyState::connect); nothing when there is no X server to ask.
    using Connect = std::function<std::unique_ptr<KeyState>()>;

    explicit DeferredX11KeyState(Connect connect, Now now = Clock::now);

    bool escapePressed() override;
    // The run starts: its first interval counts from here.
    void forgetEarlierPresses() override;
    void stopWatching() override;

  private:
    bool connectionDue();

    Connect connect_;
    Now now_;
    std::optional<Clock::time_point> runStart_;
    bool connectTried_ = false;
    std::unique_ptr<KeyState> keys_;
};

}  // namespace trelvo
