#include "platform/posix/posix_key_state.h"

#include <poll.h>

#include "platform/posix/fd_io.h"

namespace trelvo {

namespace {

constexpr char kEscape = '\x1b';

// Enough for every key typed in 10 ms; what is left waits for the next look.
constexpr std::size_t kReadSize = 256;

bool hasInput(int fd) {
    pollfd request{fd, POLLIN, 0};
    return ::poll(&request, 1, 0) == 1 && (request.revents & POLLIN) != 0;
}

}  // namespace

bool holdsEscapePress(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != kEscape) {
            continue;
        }
        const bool beginsSequence = i + 1 < count && (bytes[i + 1] == '[' || bytes[i + 1] == 'O');
        if (!beginsSequence) {
            return true;
        }
        ++i;
    }
    return false;
}

TerminalKeyState::TerminalKeyState(TerminalMode& terminal, Now now)
    : terminal_(terminal), throttle_(std::move(now)) {}

bool TerminalKeyState::escapePressed() {
    if (!terminal_.isTerminal() || !throttle_.due()) {
        return false;
    }
    return readEscapePress();
}

void TerminalKeyState::forgetEarlierPresses() {
    if (!terminal_.isTerminal() || !terminal_.isForeground() || !terminal_.enterRaw()) {
        return;
    }
    char bytes[kReadSize];
    while (hasInput(terminal_.fd()) && readRetrying(terminal_.fd(), bytes, sizeof bytes) > 0) {
    }
}

void TerminalKeyState::stopWatching() {
    terminal_.suspend();
}

bool TerminalKeyState::readEscapePress() {
    // Checked at every look: a job that is moved to the background must not read the terminal.
    if (!terminal_.isForeground() || !terminal_.enterRaw()) {
        return false;
    }
    // The poll keeps the read from waiting even if someone put the terminal back into line
    // mode behind our back.
    if (!hasInput(terminal_.fd())) {
        return false;
    }
    char bytes[kReadSize];
    const ssize_t count = readRetrying(terminal_.fd(), bytes, sizeof bytes);
    return count > 0 && holdsEscapePress(bytes, static_cast<std::size_t>(count));
}

}  // namespace trelvo
