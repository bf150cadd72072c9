#pragma once

#include <functional>

#include "platform/interfaces/interruption.h"
#include "platform/shared/poll_throttle.h"

namespace trelvo {

// The end of the session (logoff, shutdown) during a run. Windows asks with WM_QUERYENDSESSION,
// a message that it sends to the program's window; the window notes the request here
// (request()), and the run, which polls requested() where it polls the Escape key, ends as an
// abort does.
//
// A run keeps the window's thread busy and takes no message from its queue, so a sent message
// would wait until the run is over. While a run lasts, requested() therefore lets the system
// deliver the messages that other threads and programs send to the thread's windows, at most
// every PollThrottle::kInterval: PeekMessageW with PM_QS_SENDMESSAGE and PM_NOREMOVE calls the
// window procedure for each of them and takes no posted message, no key and no click from the
// queue. Outside a run the message loop delivers them, and requested() only reads the note.
class SessionEndInterruption : public Interruption {
  public:
    using Now = PollThrottle::Now;
    // Lets the window procedures handle the messages sent to this thread's windows.
    using DeliverSentMessages = std::function<void()>;

    SessionEndInterruption();
    // A test's clock and delivery.
    SessionEndInterruption(Now now, DeliverSentMessages deliver);

    void beginRun() override { running_ = true; }
    void endRun() override { running_ = false; }
    void request() override { requested_ = true; }
    bool requested() override;

  private:
    PollThrottle throttle_;
    DeliverSentMessages deliver_;
    bool running_ = false;
    bool requested_ = false;
};

// The messages that other threads have sent to this thread's windows, each handled by its
// window procedure now; nothing posted is taken from the queue.
void deliverSentMessages();

}  // namespace trelvo
