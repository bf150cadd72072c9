#include "platform/posix/await_input.h"

#include <poll.h>

#include <cerrno>

namespace trelvo {

namespace {

constexpr int kLookMilliseconds = 100;

template <typename Interrupted>
bool awaitInputUnless(int fd, Interrupted interrupted) {
    for (;;) {
        if (interrupted()) {
            return false;
        }
        pollfd request{fd, POLLIN, 0};
        const int ready = ::poll(&request, 1, kLookMilliseconds);
        // A closed or broken input is for the reader to find (a question then answers No).
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return true;
        }
    }
}

}  // namespace

bool awaitInput(int fd, Interruption& interruption) {
    return awaitInputUnless(fd, [&interruption] { return interruption.requested(); });
}

bool awaitInput(int fd, bool (*interrupted)()) {
    return awaitInputUnless(fd, interrupted);
}

}  // namespace trelvo
