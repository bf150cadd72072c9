#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace trelvo {

// Spaces out the looks at a key's state: the run polls between the steps of its scan, far more
// often than a person can press a key, while asking the system costs micro-seconds.
class PollThrottle {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    static constexpr std::chrono::milliseconds kInterval{10};

    explicit PollThrottle(Now now = Clock::now) : now_(std::move(now)) {}

    // True at the first call and then at most once every kInterval.
    bool due() {
        const Clock::time_point now = now_();
        if (looked_ && now - lastLook_ < kInterval) {
            return false;
        }
        looked_ = true;
        lastLook_ = now;
        return true;
    }

  private:
    Now now_;
    bool looked_ = false;
    Clock::time_point lastLook_{};
};

}  // namespace trelvo
