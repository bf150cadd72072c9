#pragma once

#include <csignal>
#include <iterator>

#include "platform/interfaces/interruption.h"

namespace trelvo {

// SIGINT (Ctrl+C), SIGTERM (kill, the session manager), SIGHUP (the terminal closed) and SIGQUIT
// during a run: the handler only notes the signal, the run reads the note where it polls the
// Escape key and ends as an abort does (no temporary file left, the source untouched). Once the
// program has cleaned up, endAsRequested() ends it by that very signal, so that its caller sees
// what happened (a shell reports 130, 143, 129, 131). Outside a run the four signals keep the
// meaning they had: the default, or ignored where the caller ignored them (nohup).
//
// A signal handler cannot be handed an object, so the note is kept process-wide; only one
// object of this class may exist at a time.
// True once a signal has been noted during a run. A read or write that the signal interrupted
// (one that waits on a pipe, a FIFO or a terminal) is then not repeated but fails, so that the run
// can end at once instead of waiting for a writer or a reader that may never come.
bool signalEndsTheRun() noexcept;

class SignalInterruption final : public Interruption {
  public:
    SignalInterruption() = default;
    ~SignalInterruption() override;
    SignalInterruption(const SignalInterruption&) = delete;
    SignalInterruption& operator=(const SignalInterruption&) = delete;

    void beginRun() override;
    void endRun() override;
    // A request without a signal: ends the program as SIGTERM would.
    void request() override;
    bool requested() override;

    // The signal that was noted, 0 when none was.
    int noted() const;
    // Ends the program by the noted signal with its default action; returns when none was
    // noted. Call it after every clean-up, with no destructor left that must still run.
    void endAsRequested();

  private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction previous_[std::size(kSignals)]{};
    bool handled_[std::size(kSignals)]{};
    bool watching_ = false;
};

}  // namespace trelvo
