/*
 * Puts a real key state behind a delayed, single connection attempt. Until keys_ is set, polls
 * answer false.
 */
#include "platform/x11/deferred_x11_key_state.h"

#include <utility>

namespace trelvo {

DeferredX11KeyState::DeferredX11KeyState(Connect connect, Now now)
    : connect_(std::move(connect)), now_(std::move(now)) {}

bool DeferredX11KeyState::escapePressed() {
    if (!keys_ && !connectionDue()) {
        return false;
    }
    return keys_ && keys_->escapePressed();
}

void DeferredX11KeyState::forgetEarlierPresses() {
    runStart_ = now_();
    if (keys_) {
        keys_->forgetEarlierPresses();
    }
}

void DeferredX11KeyState::stopWatching() {
    if (keys_) {
        keys_->stopWatching();
    }
}

// Tried once: a display that did not answer is not asked again at every poll.
bool DeferredX11KeyState::connectionDue() {
    if (connectTried_) {
        return false;
    }
    const Clock::time_point now = now_();
    // Without an earlier forgetEarlierPresses, the first poll starts the interval.
    if (!runStart_) {
        runStart_ = now;
    }
    if (now - *runStart_ < PollThrottle::kInterval) {
        return false;
    }
    // Set before connecting, so that even an attempt that throws is not repeated.
    connectTried_ = true;
    keys_ = connect_();
    return keys_ != nullptr;
}

}  // namespace trelvo
