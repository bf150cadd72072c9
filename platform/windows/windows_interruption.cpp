/*
 * Tells a polling run whether its end was requested; delivery comes before the final read, so a
 * request() made by a window procedure during it counts in the same poll.
 */
#include "platform/windows/windows_interruption.h"

#include <windows.h>

#include <utility>

namespace trelvo {

void deliverSentMessages() {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

SessionEndInterruption::SessionEndInterruption()
    : SessionEndInterruption(PollThrottle::Clock::now, deliverSentMessages) {}

SessionEndInterruption::SessionEndInterruption(Now now, DeliverSentMessages deliver)
    : throttle_(std::move(now)), deliver_(std::move(deliver)) {}

bool SessionEndInterruption::requested() {
    // due() stands last, so it isn't asked outside a run or after a request.
    if (!requested_ && running_ && throttle_.due()) {
        deliver_();
    }
    return requested_;
}

}  // namespace trelvo
