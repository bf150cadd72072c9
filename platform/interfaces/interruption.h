#pragma once

namespace trelvo {

// A request from outside that the program end while a run is busy: a signal (the terminal
// closed, Ctrl+C, kill), the end of the session. Such a request is only noted where it arrives
// (a signal handler, a window message) and read where the run polls the Escape key, so that no
// run is ended inside a write: the run then ends as an abort does, and the program ends as the
// request asked once the run has cleaned up.
class Interruption {
  public:
    virtual ~Interruption() = default;
    // From now until endRun(), a request is noted instead of ending the program at once.
    virtual void beginRun() = 0;
    // Requests have their ordinary meaning again; one noted during the run stays noted.
    virtual void endRun() = 0;
    // Notes a request that a window message brought (the end of the session).
    virtual void request() = 0;
    // Must be cheap: the run asks between the steps of its scan.
    virtual bool requested() = 0;
};

}  // namespace trelvo
