/*
 * Each poll passes the throttle before the key is read, so a skipped poll leaves the low bit for
 * the next one to find.
 */
#include "platform/windows/windows_key_state.h"

#include <windows.h>

#include <utility>

namespace trelvo {

bool downOrPressedSince(short asyncKeyState) {
    // A held key arrives as a negative short, -32768 for 0x8000; the unsigned copy keeps its sign
    // out of the masks.
    const auto bits = static_cast<unsigned short>(asyncKeyState);
    return (bits & 0x8000U) != 0 || (bits & 0x0001U) != 0;
}

WindowsKeyState::WindowsKeyState()
    : WindowsKeyState(PollThrottle::Clock::now,
                      [](int virtualKey) { return GetAsyncKeyState(virtualKey); }) {}

WindowsKeyState::WindowsKeyState(Now now, AsyncKeyState keyState)
    : throttle_(std::move(now)), keyState_(std::move(keyState)) {}

bool WindowsKeyState::escapePressed() {
    if (!throttle_.due()) {
        return false;
    }
    return downOrPressedSince(keyState_(VK_ESCAPE));
}

void WindowsKeyState::forgetEarlierPresses() {
    keyState_(VK_ESCAPE);
}

}  // namespace trelvo
