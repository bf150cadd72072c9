#pragma once

#include <functional>

namespace trelvo::testing {

// How long a test waits for something that must happen. Only a hang may reach it: on a machine
// busy with other work, starting an X server, a window manager and a sanitized program can take
// many seconds, so a shorter limit would let the machine's load decide a test.
inline constexpr double kPatienceSeconds = 60;

// Asks `condition` every 50 ms until it holds; false when it still does not after `seconds`.
bool waitUntil(const std::function<bool()>& condition, double seconds = kPatienceSeconds);

}  // namespace trelvo::testing
