#include "tests/support/posix/wait_until.h"

#include <time.h>

#include <chrono>

namespace trelvo::testing {

bool waitUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        const timespec poll{0, 50'000'000};
        nanosleep(&poll, nullptr);
    }
    return true;
}

}  // namespace trelvo::testing
