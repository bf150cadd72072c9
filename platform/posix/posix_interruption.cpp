#include "platform/posix/posix_interruption.h"

#include <signal.h>
#include <unistd.h>

namespace trelvo {

namespace {

// The first signal that arrived during a run; the handler only writes it.
volatile std::sig_atomic_t notedSignal = 0;

void noteSignal(int signalNumber) {
    if (notedSignal == 0) {
        notedSignal = signalNumber;
    }
}

}  // namespace

bool signalEndsTheRun() noexcept {
    return notedSignal != 0;
}

SignalInterruption::~SignalInterruption() {
    endRun();
}

void SignalInterruption::beginRun() {
    if (watching_) {
        return;
    }
    watching_ = true;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        handled_[i] = false;
        if (sigaction(kSignals[i], nullptr, &previous_[i]) != 0 ||
            previous_[i].sa_handler == SIG_IGN) {
            // Ignored by the caller's wish (nohup): a run must not make it end the program.
            continue;
        }
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a read or write that waits (on a pipe, a terminal) must come back, so
        // that the run sees the note (signalEndsTheRun()).
        action.sa_flags = 0;
        handled_[i] = sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

void SignalInterruption::endRun() {
    if (!watching_) {
        return;
    }
    watching_ = false;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (handled_[i]) {
            sigaction(kSignals[i], &previous_[i], nullptr);
            handled_[i] = false;
        }
    }
}

void SignalInterruption::request() {
    noteSignal(SIGTERM);
}

bool SignalInterruption::requested() {
    return notedSignal != 0;
}

int SignalInterruption::noted() const {
    return notedSignal;
}

void SignalInterruption::endAsRequested() {
    const int signalNumber = notedSignal;
    if (signalNumber == 0) {
        return;
    }
    endRun();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signalNumber, &standard, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    // Every one of the four ends the program by default; should it still be here, it ends as a
    // shell would report that signal.
    _exit(128 + signalNumber);
}

}  // namespace trelvo
