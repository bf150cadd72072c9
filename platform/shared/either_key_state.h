#pragma once

#include "platform/interfaces/key_state.h"

namespace trelvo {

// Two key states read as one: Escape counts as pressed when either of them saw it. A
// command-line run with a display listens to its terminal and to the display's keyboard.
class EitherKeyState : public KeyState {
  public:
    EitherKeyState(KeyState& first, KeyState& second) : first_(first), second_(second) {}

    // Asks both at every call, so that one press seen by both is reported in one answer and
    // does not raise the abort question twice.
    bool escapePressed() override {
        const bool firstPressed = first_.escapePressed();
        const bool secondPressed = second_.escapePressed();
        return firstPressed || secondPressed;
    }
    void forgetEarlierPresses() override {
        first_.forgetEarlierPresses();
        second_.forgetEarlierPresses();
    }
    void stopWatching() override {
        first_.stopWatching();
        second_.stopWatching();
    }

  private:
    KeyState& first_;
    KeyState& second_;
};

}  // namespace trelvo
