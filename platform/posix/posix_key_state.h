#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "platform/interfaces/key_state.h"
#include "platform/posix/terminal_mode.h"
#include "platform/shared/poll_throttle.h"

namespace trelvo {

// True when the bytes read from a terminal hold an Escape press: a 0x1b byte that does not
// begin a key sequence. An arrow or function key sends 0x1b followed at once by '[' or 'O' in
// the same read, which is no Escape.
bool holdsEscapePress(const char* bytes, std::size_t count);

// The Escape key of a command-line run on a terminal, read from the terminal in raw mode.
// Without a terminal, or while the program runs in the background, it always answers false
// and leaves the terminal alone.
class TerminalKeyState : public KeyState {
  public:
    using Clock = PollThrottle::Clock;
    using Now = PollThrottle::Now;

    static constexpr std::chrono::milliseconds kPollInterval = PollThrottle::kInterval;

    // `now` tells the time that spaces the looks at the terminal.
    explicit TerminalKeyState(TerminalMode& terminal, Now now = Clock::now);

    // Looks at the terminal at most every kPollInterval and answers false in between.
    bool escapePressed() override;
    // Keys typed before the run (they wait in the terminal's line buffer) are read and dropped.
    void forgetEarlierPresses() override;
    // The terminal gets its line mode back.
    void stopWatching() override;

  private:
    bool readEscapePress();

    TerminalMode& terminal_;
    PollThrottle throttle_;
};

}  // namespace trelvo
