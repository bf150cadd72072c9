#include "platform/posix/terminal_mode.h"

#include <signal.h>

#include <cerrno>
#include <csignal>

namespace trelvo {

namespace {

// What a signal handler needs to give the terminal its mode back. It is filled before raw mode
// is entered and emptied after it is left, so the handler never sees half of it.
struct RawModeRecord {
    volatile std::sig_atomic_t active = 0;
    const TerminalMode* owner = nullptr;
    int fd = -1;
    termios normal{};
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
    bool interruptHandled = false;
    bool terminateHandled = false;
};

RawModeRecord rawMode;

// While a job is moved to the background its tcsetattr() would stop it; with SIGTTOU blocked
// the call simply goes through.
class SigttouBlocked {
  public:
    SigttouBlocked() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTTOU);
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~SigttouBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SigttouBlocked(const SigttouBlocked&) = delete;
    SigttouBlocked& operator=(const SigttouBlocked&) = delete;

  private:
    sigset_t previous_;
};

void putPreviousHandlersBack() {
    if (rawMode.interruptHandled) {
        sigaction(SIGINT, &rawMode.previousInterrupt, nullptr);
    }
    if (rawMode.terminateHandled) {
        sigaction(SIGTERM, &rawMode.previousTerminate, nullptr);
    }
    rawMode.interruptHandled = false;
    rawMode.terminateHandled = false;
}

// Only async-signal-safe calls: tcsetattr, sigaction and raise are.
void restoreAndRaiseAgain(int signalNumber) {
    if (rawMode.active) {
        tcsetattr(rawMode.fd, TCSANOW, &rawMode.normal);
        rawMode.active = 0;
    }
    putPreviousHandlersBack();
    // Blocked while this handler runs; delivered with the previous disposition when it returns.
    raise(signalNumber);
}

// A signal the program ignores stays ignored: handling it would make it end the program.
bool handleSignal(int signalNumber, struct sigaction& previous) {
    if (sigaction(signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = restoreAndRaiseAgain;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTTOU);
    return sigaction(signalNumber, &action, nullptr) == 0;
}

termios rawSettings(const termios& normal) {
    termios raw = normal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
}

}  // namespace

TerminalMode::TerminalMode(int fd) : fd_(fd), isTerminal_(isatty(fd) == 1) {}

TerminalMode::~TerminalMode() {
    suspend();
}

bool TerminalMode::isForeground() const {
    if (!isTerminal_) {
        return false;
    }
    const pid_t foreground = tcgetpgrp(fd_);
    // ENOTTY: a terminal that is not the program's controlling one, which the system never
    // stops it for.
    return foreground < 0 ? errno == ENOTTY : foreground == getpgrp();
}

bool TerminalMode::isRaw() const {
    return rawMode.active && rawMode.owner == this;
}

bool TerminalMode::enterRaw() {
    if (isRaw()) {
        return true;
    }
    if (rawMode.active || !isForeground()) {
        return false;
    }
    termios normal{};
    if (tcgetattr(fd_, &normal) != 0) {
        return false;
    }
    rawMode.owner = this;
    rawMode.fd = fd_;
    rawMode.normal = normal;
    rawMode.interruptHandled = handleSignal(SIGINT, rawMode.previousInterrupt);
    rawMode.terminateHandled = handleSignal(SIGTERM, rawMode.previousTerminate);
    rawMode.active = 1;
    const termios raw = rawSettings(normal);
    if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
        suspend();
        return false;
    }
    return true;
}

void TerminalMode::suspend() noexcept {
    if (!isRaw()) {
        return;
    }
    {
        SigttouBlocked blocked;
        tcsetattr(fd_, TCSANOW, &rawMode.normal);
    }
    rawMode.active = 0;
    putPreviousHandlersBack();
    rawMode.owner = nullptr;
}

}  // namespace trelvo
