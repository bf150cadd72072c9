#include "tests/support/posix/wait_until.h"

#include <time.h>

#include <chrono>

namespace trelvo::testing {
namespace {

// Under an emulator every program of the build runs several times slower, the window's start-up
// (the toolkit loaded and relocated under emulation) most of all: the limit that only a hang may
// reach grows with it.
#if defined(TRELVO_TEST_EMULATOR)
constexpr double kSlowdown = 3;
#else
constexpr double kSlowdown = 1;
#endif

}  // namespace

bool waitUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * kSlowdown);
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
